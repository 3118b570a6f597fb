/*
 * Describes the clocks module to the registry and turns the store's state into what the settings
 * page shows under its search field. A query goes through a fixed series of checks, each of which
 * can end in a hint, and only the last step searches the index. The zones and the index stay in
 * the store, which the module owns; nothing is cached here.
 */
#include "modules/clocks/WorldClockModule.h"

#include "platform/TextFolding.h"

#include <QCoreApplication>
#include <QVariantList>

namespace zarn {

namespace {

// The text arrives as a variable, which Qt's string extraction cannot read, so callers wrap their
// literals in QT_TRANSLATE_NOOP with the same "Clocks" context; a differing context would leave
// the text untranslated.
QString clocksText(const char* text) { return QCoreApplication::translate("Clocks", text); }

} // namespace

WorldClockModule::WorldClockModule(std::unique_ptr<WorldClockStore> store, QObject* parent)
    : ZarnModule(parent), m_store(std::move(store))
{
}

WorldClockModule::~WorldClockModule() = default;

ModuleDescriptor WorldClockModule::descriptor() const
{
    return {
        .id = QStringLiteral("clocks"),
        .title = QCoreApplication::translate("Modules", "Horloges"),
        .subtitle = QCoreApplication::translate("Modules", "L'heure dans d'autres villes"),
        .symbolName = QStringLiteral("globe.europe.africa"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Card,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = false,
    };
}

QUrl WorldClockModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Clocks/WorldClockCard.qml")); }

QUrl WorldClockModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Clocks/WorldClockSettingsPage.qml"));
}

WorldClockModule::ResultArea WorldClockModule::resultArea(const QStringList& zones, const QString& query,
                                                          const std::optional<QList<ClockAtlas::Searchable>>& index,
                                                          const QLocale& locale)
{
    // More than the minimum of two means three, the count at which the store refuses to add. This
    // comes first so that a full list shows its hint whatever is typed and whether or not the
    // index is built.
    if (zones.size() > WorldClockStore::kMinimum)
        return {clocksText(QT_TRANSLATE_NOOP("Clocks", "Trois horloges au plus : retirez-en une pour en ajouter une autre.")), {}};
    if (text::trimmedHorizontally(query).isEmpty())
        return {clocksText(QT_TRANSLATE_NOOP("Clocks", "Le nom d'une ville, d'un pays ou d'un fuseau.")), {}};
    // Tested after the empty query, so the loading hint appears only once there is something to
    // search for.
    if (!index)
        return {clocksText(QT_TRANSLATE_NOOP("Clocks", "Lecture des fuseaux…")), {}};
    const QList<ClockPlace> found = ClockAtlas::search(query, *index, locale, QSet<QString>(zones.begin(), zones.end()), 4);
    if (found.isEmpty())
        return {clocksText(QT_TRANSLATE_NOOP("Clocks", "Aucune ville à ce nom. Essayez son nom anglais, ou le pays.")), {}};
    return {QString(), found};
}

// Reads the store afresh on every call. As a plain invokable it notifies nobody, so a view has to
// ask again after zonesChanged or indexChanged to see the new state.
QVariantMap WorldClockModule::results(const QString& query) const
{
    const ResultArea area = resultArea(m_store->zones(), query, m_store->index(), QLocale());
    QVariantList rows;
    for (const ClockPlace& place : area.results) {
        rows.append(QVariantMap{{QStringLiteral("identifier"), place.identifier},
                                {QStringLiteral("city"), place.city},
                                {QStringLiteral("country"), place.country.value_or(QString())}});
    }
    return {{QStringLiteral("hint"), area.hint}, {QStringLiteral("results"), rows}};
}

} // namespace zarn
