#include "modules/month/MonthModule.h"

#include <QCoreApplication>

namespace zarn {

namespace {

// The module's texts share the views' translation context.
QString monthText(const char* text) { return QCoreApplication::translate("Month", text); }

} // namespace

MonthModule::MonthModule(std::unique_ptr<MonthStore> store, QObject* parent)
    : ZarnModule(parent), m_store(std::move(store))
{
    connect(m_store.get(), &MonthStore::accessChanged, this, &MonthModule::noticeChanged);
    connect(m_store.get(), &MonthStore::weekStartChanged, this, &MonthModule::weekStartOptionsChanged);
}

MonthModule::~MonthModule() = default;

ModuleDescriptor MonthModule::descriptor() const
{
    return {
        .id = QStringLiteral("month"),
        // Titles of the registry's modules share one translation context.
        .title = QCoreApplication::translate("Modules", "Mois"),
        .subtitle = QCoreApplication::translate("Modules", "Le mois et ses jours pris"),
        .symbolName = QStringLiteral("calendar"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Card,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = false,
    };
}

QUrl MonthModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Month/MonthCard.qml")); }

QUrl MonthModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Month/MonthSettingsPage.qml")); }

QString MonthModule::notice() const
{
    return noticeFor(m_store->access(), m_store->unavailableReason(), m_store->readFailed(), m_store->hasRead()).text;
}

bool MonthModule::offersAgenda() const
{
    return noticeFor(m_store->access(), m_store->unavailableReason(), m_store->readFailed(), m_store->hasRead())
        .offersAgenda;
}

QVariantList MonthModule::weekStartOptions() const
{
    return weekStartOptionsFor(m_store->calendar().shortStandaloneWeekdaySymbols());
}

MonthModule::Notice MonthModule::noticeFor(Permissions::EventAccess access, const QString& unavailableReason,
                                           bool readFailed, bool hasRead)
{
    switch (access) {
    case Permissions::EventAccess::Full:
        // Access is not what is missing: no button could help.
        if (readFailed && !hasRead)
            return {monthText(QT_TRANSLATE_NOOP("Month", "Le service des agendas ne répond pas : les points viendront quand il répondra.")), false};
        if (readFailed)
            return {monthText(QT_TRANSLATE_NOOP("Month", "Le service des agendas ne répond pas : les points sont ceux du dernier relevé.")), false};
        return {monthText(QT_TRANSLATE_NOOP("Month", "Lu dans l'agenda de cet ordinateur, seulement quand le mois est à l'écran. Rien n'en sort.")), false};
    case Permissions::EventAccess::WriteOnly:
        return {monthText(QT_TRANSLATE_NOOP("Month", "Le système ne laisse Zarn+ qu'ajouter à l'agenda : les points restent éteints.")), true};
    case Permissions::EventAccess::None:
        break;
    }
    // No button can help where the desktop has no calendar to reach: the layer says why.
    if (!unavailableReason.isEmpty())
        return {unavailableReason, false};
    return {monthText(QT_TRANSLATE_NOOP("Month", "Sans accès à l'agenda, les points restent éteints. L'accès se donne depuis la carte Agenda.")), true};
}

QVariantList MonthModule::weekStartOptionsFor(const QStringList& shortSymbols)
{
    const auto option = [](WeekStart value, const QString& label) {
        return QVariantMap{{QStringLiteral("value"), int(value)}, {QStringLiteral("label"), label}};
    };
    return {
        option(WeekStart::System, monthText(QT_TRANSLATE_NOOP("Month", "Auto"))),
        option(WeekStart::Monday, shortSymbols.size() >= 2 ? shortSymbols.at(1) : QStringLiteral("2")),
        option(WeekStart::Sunday, !shortSymbols.isEmpty() ? shortSymbols.at(0) : QStringLiteral("1")),
    };
}

} // namespace zarn
