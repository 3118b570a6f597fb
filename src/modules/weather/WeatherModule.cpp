/*
 * Turns the weather store's state into two ready-made maps, one for the card and page and one for
 * the city picker, and passes the user's picks back to the store. Control runs in a loop: a view
 * calls changeCity, choose or chooseFirst, the store changes and signals, and refreshFace or
 * refreshPicker rebuilds its map through a static describe function. A map equal to the one held
 * is dropped without a signal. The describe functions take what they show from their arguments, so
 * they can be run without a module.
 */
#include "modules/weather/WeatherModule.h"

#include "modules/weather/WeatherLabels.h"

#include <QCoreApplication>

#include <algorithm>

namespace zarn {

namespace {

// Looks the text up at run time in the "Weather" context. Literals passed here are wrapped in
// QT_TRANSLATE_NOOP with that same context, which lets the translation tools collect them; a
// different context there would leave the text untranslated.
QString localized(const char* text) { return QCoreApplication::translate("Weather", text); }

QString problemKey(const std::optional<WeatherProblem>& problem)
{
    return problem ? message(*problem) : QString();
}

// The order of the tests decides the face. Picking wins over the rest, and a place not yet chosen
// counts as picking. A report is tested before a problem, so a failed refresh leaves the last
// forecast on the page, and "failed" shows just when there is nothing else to show.
QString pageFace(const WeatherStore& store)
{
    if (!store.place() || store.isPicking())
        return QStringLiteral("picking");
    if (store.report())
        return QStringLiteral("overview");
    if (store.problem())
        return QStringLiteral("failed");
    return QStringLiteral("loading");
}

} // namespace

// Takes the store over from the pointer, which must not be null because it is dereferenced at
// once. From setParent on, the store is a child of this object and is deleted with it, so the
// reference holds for the module's whole life.
WeatherModule::WeatherModule(std::unique_ptr<WeatherStore> store, QObject* parent)
    : ZarnModule(parent), m_store(*store.release())
{
    m_store.setParent(this);
    for (auto changed : {&WeatherStore::placeChanged, &WeatherStore::reportChanged, &WeatherStore::isFetchingChanged,
                         &WeatherStore::problemChanged, &WeatherStore::isPickingChanged})
        connect(&m_store, changed, this, &WeatherModule::refreshFace);
    // A new place changes the picker too: its hasPlace, its idle prompt and the isCurrent mark of
    // its rows depend on it.
    connect(&m_store, &WeatherStore::placeChanged, this, &WeatherModule::refreshPicker);
    connect(&m_store, &WeatherStore::searchChanged, this, &WeatherModule::refreshPicker);
    // Fills both maps before a view can read them, since the connections above act just on later
    // changes.
    refreshFace();
    refreshPicker();
}

ModuleDescriptor WeatherModule::descriptor() const
{
    return {
        .id = QStringLiteral("weather"),
        // Titles of the registry's modules share one translation context.
        .title = QCoreApplication::translate("Modules", "Météo"),
        .subtitle = QCoreApplication::translate("Modules", "Votre ville"),
        .symbolName = QStringLiteral("cloud.sun"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Card,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = false,
    };
}

QUrl WeatherModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Weather/WeatherCard.qml")); }

QUrl WeatherModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Weather/WeatherPage.qml")); }

void WeatherModule::activate()
{
    // The hours and days move on while the panel is hidden.
    refreshFace();
    // Paired with deactivate(), which passes false.
    m_store.setPanelOpen(true);
}

void WeatherModule::changeCity()
{
    // The search is reset before the picker opens, so the picker does not appear with the results
    // or the failure of an earlier search.
    m_store.setSearch(WeatherSearchState::idle());
    m_store.setPicking(true);
}

void WeatherModule::choose(int index)
{
    // The index comes from a row of the view and counts within the current results. A negative
    // index, one past the end, or a search in another state leaves the place as it is.
    const WeatherSearchState& search = m_store.search();
    if (search.kind != WeatherSearchState::Kind::Results || index < 0 || index >= search.places.size())
        return;
    m_store.savePlace(search.places.at(index));
}

bool WeatherModule::chooseFirst()
{
    const WeatherSearchState& search = m_store.search();
    // The empty test must come before first(), which needs a list with at least one element.
    if (search.kind != WeatherSearchState::Kind::Results || search.places.isEmpty())
        return false;
    m_store.savePlace(search.places.first());
    return true;
}

void WeatherModule::refreshFace()
{
    // The face depends on the time as well as on the store: the same report read an hour later
    // starts its strip at another hour. Nothing here runs on a timer, so the face is as recent as
    // the last store signal or activate().
    QVariantMap face = describe(m_store, m_store.now(), QLocale());
    if (face == m_face)
        return;
    m_face = std::move(face);
    emit faceChanged();
}

void WeatherModule::refreshPicker()
{
    QVariantMap picker = describePicker(m_store);
    if (picker == m_picker)
        return;
    m_picker = std::move(picker);
    emit pickerChanged();
}

// Puts the days on one scale running from the lowest low to the highest high. With days of 4 to 12
// and 6 to 14 degrees, the scale starts at 4 and spans 10, giving (0, 0.8) and (0.2, 1). The
// result has one span per day, in the same order, and an empty list gives an empty one.
QList<WeatherModule::DaySpan> WeatherModule::dayScale(const QList<WeatherReport::Day>& days)
{
    double lowest = 0, highest = 1;
    if (!days.isEmpty()) {
        lowest = std::ranges::min_element(days, {}, &WeatherReport::Day::low)->low;
        highest = std::ranges::max_element(days, {}, &WeatherReport::Day::high)->high;
    }
    // The scale is at least one degree wide, which avoids dividing by zero when the lows and highs
    // are equal. A lone day of 10 to 10.4 degrees gives (0, 0.4) rather than a full bar.
    const double span = std::max(highest - lowest, 1.0);
    QList<DaySpan> spans;
    for (const WeatherReport::Day& day : days)
        spans.append({(day.low - lowest) / span, (day.high - lowest) / span});
    return spans;
}

QVariantMap WeatherModule::describe(const WeatherStore& store, const QDateTime& now, const QLocale& locale)
{
    const bool fahrenheit = store.prefersFahrenheit();
    const auto degrees = [fahrenheit](double celsius) { return weatherTemperatureText(celsius, fahrenheit); };
    QVariantMap face{
        {QStringLiteral("hasPlace"), store.place().has_value()},
        {QStringLiteral("placeName"), store.place() ? store.place()->name : localized(QT_TRANSLATE_NOOP("Weather", "Météo"))},
        {QStringLiteral("placeSubtitle"), store.place() ? store.place()->subtitle() : QString()},
        {QStringLiteral("hasReport"), store.report().has_value()},
        {QStringLiteral("isFetching"), store.isFetching()},
        {QStringLiteral("isPicking"), store.isPicking()},
        {QStringLiteral("hasProblem"), store.problem().has_value()},
        {QStringLiteral("problemMessage"), problemKey(store.problem())},
        {QStringLiteral("problemShort"), store.problem() ? shortMessage(*store.problem()) : QString()},
        {QStringLiteral("pageFace"), pageFace(store)},
    };
    // Without a report the keys below are absent from the map, not empty, so a view has to look at
    // hasReport before reading them.
    if (!store.report())
        return face;

    const WeatherReport& report = *store.report();
    const WeatherCondition current = WeatherCondition::of(report.current.code, report.current.isDay);
    face.insert(QStringLiteral("symbol"), current.symbol);
    face.insert(QStringLiteral("conditionLabel"), current.label);
    face.insert(QStringLiteral("temperatureText"), degrees(report.current.temperature));
    face.insert(QStringLiteral("celsius"), report.current.temperature);

    // The same `now` serves today's range, the hours and the days, so the three parts agree on
    // where the present lies.
    const QList<WeatherReport::Day> today = report.upcomingDays(1, now);
    face.insert(QStringLiteral("rangeText"),
                today.isEmpty() ? QString()
                                : QStringLiteral("↑%1  ↓%2").arg(degrees(today.first().high), degrees(today.first().low)));
    // The marker is "%@", which arg() does not recognise, so it is swapped by a plain text
    // replacement after translation. A translation has to keep the marker for the time to appear.
    face.insert(QStringLiteral("updatedText"),
                localized(QT_TRANSLATE_NOOP("Weather", "À jour à %@ · Open-Meteo")).replace(QLatin1String("%@"), weatherlabels::updatedTimeText(report, locale)));

    QVariantList hours;
    for (const WeatherReport::Hour& hour : report.upcomingHours(kPageHours, now)) {
        const WeatherCondition condition = WeatherCondition::of(hour.code, hour.isDay);
        // The key is the hour's instant in milliseconds, passed as a double because that is the
        // number type of the views' scripts.
        hours.append(QVariantMap{
            {QStringLiteral("key"), double(hour.time.toMSecsSinceEpoch())},
            {QStringLiteral("label"), weatherlabels::hourLabel(report, hour.time, locale)},
            {QStringLiteral("symbol"), condition.symbol},
            {QStringLiteral("conditionLabel"), condition.label},
            {QStringLiteral("temperatureText"), degrees(hour.temperature)},
            {QStringLiteral("celsius"), hour.temperature},
        });
    }
    face.insert(QStringLiteral("hours"), hours);

    const QList<WeatherReport::Day> upcoming = report.upcomingDays(kPageDays, now);
    // The scale is computed from the listed days alone, so spans and days share their indexes and
    // the bars fill the width whatever later days the report holds.
    const QList<DaySpan> spans = dayScale(upcoming);
    QVariantList days;
    for (qsizetype i = 0; i < upcoming.size(); ++i) {
        const WeatherReport::Day& day = upcoming.at(i);
        // The day rows always show the day's variant of the symbol.
        const WeatherCondition condition = WeatherCondition::of(day.code, true);
        // The today mark goes by position: upcomingDays has dropped the days already over, so the
        // first row left takes it.
        days.append(QVariantMap{
            {QStringLiteral("key"), double(day.date.toMSecsSinceEpoch())},
            {QStringLiteral("label"), weatherlabels::dayLabel(report, day.date, i == 0, locale)},
            {QStringLiteral("isToday"), i == 0},
            {QStringLiteral("symbol"), condition.symbol},
            {QStringLiteral("conditionLabel"), condition.label},
            {QStringLiteral("lowText"), degrees(day.low)},
            {QStringLiteral("highText"), degrees(day.high)},
            {QStringLiteral("low"), day.low},
            {QStringLiteral("high"), day.high},
            {QStringLiteral("from"), spans.at(i).from},
            {QStringLiteral("to"), spans.at(i).to},
        });
    }
    face.insert(QStringLiteral("days"), days);
    return face;
}

QVariantMap WeatherModule::describePicker(const WeatherStore& store)
{
    const WeatherSearchState& search = store.search();
    QString kind, symbol, text;
    QVariantList results;
    switch (search.kind) {
    case WeatherSearchState::Kind::Idle:
        kind = QStringLiteral("idle");
        symbol = QStringLiteral("building.2");
        text = store.place() ? localized(QT_TRANSLATE_NOOP("Weather", "Tapez le nom d'une autre ville.")) : localized(QT_TRANSLATE_NOOP("Weather", "Tapez le nom de votre ville."));
        break;
    case WeatherSearchState::Kind::Searching:
        kind = QStringLiteral("searching");
        symbol = QStringLiteral("magnifyingglass");
        text = localized(QT_TRANSLATE_NOOP("Weather", "Recherche…"));
        break;
    case WeatherSearchState::Kind::Failed:
        kind = QStringLiteral("failed");
        symbol = QStringLiteral("wifi.slash");
        text = message(search.problem);
        break;
    case WeatherSearchState::Kind::Results:
        kind = QStringLiteral("results");
        // The note is set just for an empty result; with places to list, the symbol and text stay
        // empty.
        if (search.places.isEmpty()) {
            symbol = QStringLiteral("questionmark.circle");
            text = localized(QT_TRANSLATE_NOOP("Weather", "Aucune ville de ce nom."));
        }
        // The id travels as text because a script number is exact only up to 2^53, less than a
        // 64-bit id can hold. The isCurrent mark compares whole places, not ids: the same town
        // returned with its name in another language is not marked, and without a saved place no
        // row is.
        for (const WeatherPlace& place : search.places)
            results.append(QVariantMap{
                {QStringLiteral("id"), QString::number(place.id)},
                {QStringLiteral("name"), place.name},
                {QStringLiteral("subtitle"), place.subtitle()},
                {QStringLiteral("flag"), place.flag().value_or(QStringLiteral("📍"))},
                {QStringLiteral("isCurrent"), store.place() == place},
            });
        break;
    }
    return {
        {QStringLiteral("kind"), kind},
        {QStringLiteral("noteSymbol"), symbol},
        {QStringLiteral("noteText"), text},
        {QStringLiteral("hasPlace"), store.place().has_value()},
        {QStringLiteral("results"), results},
    };
}

} // namespace zarn
