/*
 * Ties the signal lamp to the panel: a dock descriptor, the addresses of two QML views, and the
 * wording for what the lamp reports. activate and toggle act on the lamp, while caption and
 * statusRow only read it and turn its state into translated text. The lamp is held by reference
 * and not owned, so it has to outlive the module.
 */
#include "modules/lamp/SignalsModule.h"

#include "platform/HapticFeedback.h"

#include <QCoreApplication>

namespace zarn {

namespace {
// The literals are marked with QT_TRANSLATE_NOOP where they are written, because the extraction
// tool cannot see through the variable here. The context must stay "SignalLamp" in both places or
// the lookup finds no translation.
QString lampText(const char* text) { return QCoreApplication::translate("SignalLamp", text); }
} // namespace

// The descriptor is built once, so its title and subtitle keep the language installed at
// construction.
SignalsModule::SignalsModule(SignalLamp& lamp, QObject* parent)
    : ZarnModule(parent),
      m_descriptor{
          .id = QStringLiteral("phare"),
          .title = QCoreApplication::translate("Modules", "Zavuz"),
          .subtitle = QCoreApplication::translate("Modules", "La LED du clavier"),
          .symbolName = QStringLiteral("light.beacon.max"),
          .shade = ModuleShade::Light,
          .isExpandable = true,
          .placement = ModulePlacement::Dock,
          .tile = TileSize::Small,
          .preferredHeight = 168,
          .isDefaultOnHome = true,
      },
      m_lamp(lamp)
{
}

QUrl SignalsModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Lamp/SignalsCard.qml")); }

QUrl SignalsModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Lamp/SignalsDetail.qml")); }

void SignalsModule::activate()
{
    // A lamp that is switched off is left untouched when the panel is shown.
    if (!m_lamp.isEnabled())
        return;
    // The refresh comes first so that needsWatching below is asked of the status it leaves behind.
    m_lamp.refresh(true);
    if (m_lamp.status().needsWatching())
        m_lamp.checkFreshAccess();
}

void SignalsModule::toggle(bool on)
{
    // The tick answers the gesture itself, before the lamp has accepted or refused the change.
    if (haptics)
        haptics->perform(HapticFeedback::Pattern::Alignment);
    m_lamp.setEnabled(on);
    // The lamp is read back instead of relying on `on`: the flash needs a lamp that is both
    // enabled and working after the switch.
    if (m_lamp.isEnabled() && m_lamp.status().isWorking())
        m_lamp.flash();
}

QString SignalsModule::caption() const
{
    // Being off outranks the rest, and a blocked keyboard is named only while the lamp counts as
    // working.
    if (!m_lamp.isEnabled())
        return lampText(QT_TRANSLATE_NOOP("SignalLamp", "En sommeil"));
    if (m_lamp.status().isWorking())
        return m_lamp.isBlocked() ? lampText(QT_TRANSLATE_NOOP("SignalLamp", "Clavier confisqué")) : lampText(QT_TRANSLATE_NOOP("SignalLamp", "La frappe éclaire"));
    return lampText(QT_TRANSLATE_NOOP("SignalLamp", "En attente"));
}

QVariantMap SignalsModule::statusRow(const QString& status) const
{
    // An empty remedy means the row offers no action; `warm` stays false unless a row passes it.
    const auto row = [](const char* symbol, QString message, QString remedy, bool warm = false) {
        return QVariantMap{
            {QStringLiteral("symbol"), QString::fromLatin1(symbol)},
            {QStringLiteral("message"), message},
            {QStringLiteral("remedy"), remedy},
            {QStringLiteral("warm"), warm},
        };
    };
    if (status == QLatin1String("askAccess"))
        return row("exclamationmark.triangle.fill",
                   lampText(QT_TRANSLATE_NOOP("SignalLamp", "Le phare a besoin de l'autorisation « Surveillance de l'entrée ».")),
                   lampText(QT_TRANSLATE_NOOP("SignalLamp", "Autoriser")));
    // The system has no pane that grants it: the row says what the desktop needs instead.
    if (status == QLatin1String("grantAccess"))
        return row("exclamationmark.triangle.fill",
                   lampText(QT_TRANSLATE_NOOP("SignalLamp", "Le serveur X refuse l'écoute du clavier à Zarn+ : la surveillance de l'entrée "
                            "n'est pas accordée.")),
                   {});
    if (status == QLatin1String("needsRelaunch"))
        return row("arrow.clockwise",
                   lampText(QT_TRANSLATE_NOOP("SignalLamp", "Autorisation accordée : le système l'applique au prochain lancement de Zarn+.")),
                   lampText(QT_TRANSLATE_NOOP("SignalLamp", "Relancer")));
    // The wording comes from the lamp here, since the reason for a refusal varies.
    if (status == QLatin1String("ledRefused"))
        return row("exclamationmark.triangle.fill", m_lamp.ledReason(), {});
    if (status == QLatin1String("noLED"))
        return row("info.circle.fill",
                   lampText(QT_TRANSLATE_NOOP("SignalLamp", "Aucune lampe trouvée sur cet ordinateur : clavier sans témoin, ou session distante.")),
                   {});
    if (status == QLatin1String("ready"))
        return row("checkmark.circle.fill", lampText(QT_TRANSLATE_NOOP("SignalLamp", "Prêt : la LED répond à chaque touche.")), {}, true);
    // A name not matched above, "off" included, gives an empty map and so no row.
    return {};
}

} // namespace zarn
