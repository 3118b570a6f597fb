/*
 * Turns the store's target and an instant passed in as `now` into the texts, numbers and maps that
 * the card and the page display. The reading path runs from the store's target through
 * CountdownPhase::compute to `figure`, `summaryFor` and `dateLine`; the changing path hands a
 * picked day or an hour step to the store, whose signal comes back out as this module's own. Every
 * calculation in days or hours goes through `calendar()`, so texts, selection and steps agree on
 * one zone. The wall clock is read here only to pick a day and to choose the opening month.
 */
#include "modules/countdown/CountdownModule.h"

#include "modules/clocks/ClockAtlas.h"
#include "modules/month/MonthGridViewSupport.h"
#include "platform/Clock.h"
#include "platform/LocaleFormats.h"

#include <QCoreApplication>

namespace zarn {

namespace {

// The text arrives as a variable, which lupdate cannot extract, so each literal has to be marked
// with QT_TRANSLATE_NOOP at least once under the same "Countdown" context.
QString countdownText(const char* text) { return QCoreApplication::translate("Countdown", text); }

// Fills the placeholders from left to right, each number taking the first one still there: "Dans
// %lld j %lld h" with {3, 5} becomes "Dans 3 j 5 h". A translation therefore has to keep the
// numbers in the same order.
QString filled(const char* key, std::initializer_list<qint64> numbers)
{
    QString text = countdownText(key);
    for (qint64 number : numbers) {
        const qsizetype at = text.indexOf(QLatin1StringView("%lld"));
        // The 4 is the length of "%lld". A number that finds no placeholder left is dropped.
        if (at >= 0)
            text.replace(at, 4, QLocale().toString(number));
    }
    return text;
}

// The zone comes from the calendar but the writing style from the default QLocale. The day period
// is optional and is appended only when the locale's time has one.
QString joinedTime(const QDateTime& instant, const MonthCalendar& calendar)
{
    const ClockAtlas::TimeText time = ClockAtlas::timeText(instant, calendar.timeZone(), QLocale());
    return time.dayPeriod ? time.text + u' ' + *time.dayPeriod : time.text;
}

} // namespace

CountdownModule::CountdownModule(std::unique_ptr<CountdownStore> store, Clock& clock,
                                 std::optional<MonthCalendar> calendar, QObject* parent)
    : ZarnModule(parent), m_store(std::move(store)), m_clock(&clock), m_calendar(std::move(calendar))
{
    // The hour, step and selection properties are derived from the store's target but notify
    // through this module's signal, so without the relay their bindings would go stale after a
    // pick.
    connect(m_store.get(), &CountdownStore::targetChanged, this, &CountdownModule::targetChanged);
}

MonthCalendar CountdownModule::calendar() const
{
    if (m_calendar)
        return *m_calendar;
    // Read at each use, as the clocks read it: a calendar made once kept the zone of the launch.
    const QTimeZone system = QTimeZone::systemTimeZone();
    // Rebuilds the kept calendar only when the zone or the default locale differs from the one it
    // was made with. The member is mutable because this happens inside a const getter; callers
    // receive a copy, so a later rebuild does not alter theirs.
    if (m_systemCalendar.timeZone() != system || m_systemCalendar.locale() != QLocale())
        m_systemCalendar = MonthCalendar(QLocale(), system);
    return m_systemCalendar;
}

CountdownModule::~CountdownModule() = default;

ModuleDescriptor CountdownModule::descriptor() const
{
    return {
        .id = QStringLiteral("countdown"),
        .title = QCoreApplication::translate("Modules", "Compte à rebours"),
        .subtitle = QCoreApplication::translate("Modules", "Les jours jusqu'à une date"),
        .symbolName = QStringLiteral("hourglass"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Card,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = false,
    };
}

QUrl CountdownModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Countdown/CountdownCard.qml")); }

QUrl CountdownModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Countdown/CountdownSettingsPage.qml"));
}

int CountdownModule::selectedKey() const
{
    return m_store->target() ? MonthGrid::dayKey(*m_store->target(), calendar()) : 0;
}

QString CountdownModule::displayTitle(const QString& title)
{
    const QString trimmed = title.trimmed();
    return trimmed.isEmpty() ? countdownText(QT_TRANSLATE_NOOP("Countdown", "Décompte")) : trimmed;
}

QString CountdownModule::dateLine(const QDateTime& target, const MonthCalendar& calendar)
{
    const QString date = formatSkeleton(target, QLocale(), "EEEdMMM", calendar.timeZone());
    // Hour 0 stands for "no hour chosen", so such a target shows its date alone. On a day whose
    // midnight is skipped, the target sits at 01:00 and its time is written.
    if (countdown::hourOf(target, calendar) == 0)
        return date;
    return date + QStringLiteral(" · ") + joinedTime(target, calendar);
}

// Shows the two largest units that matter: 2 days 5 h 40 min gives 2 j and 5 h, while 5 h 40 min
// gives 5 h and 40 min. The keys present depend on "kind", so a reader has to look at that first.
QVariantMap CountdownModule::figure(const CountdownPhase& phase)
{
    const auto unit = [](const char* text) { return countdownText(text); };
    switch (phase.kind) {
    case CountdownPhase::Kind::Ahead:
        if (phase.days >= 1)
            return {{"kind", "numbers"}, {"big", phase.days}, {"bigUnit", unit(QT_TRANSLATE_NOOP("Countdown", "j"))},
                    {"small", phase.hours}, {"smallUnit", unit(QT_TRANSLATE_NOOP("Countdown", "h"))}};
        if (phase.hours >= 1)
            return {{"kind", "numbers"}, {"big", phase.hours}, {"bigUnit", unit("h")},
                    {"small", phase.minutes}, {"smallUnit", unit(QT_TRANSLATE_NOOP("Countdown", "min"))}};
        // In the last hour there is no "small" pair. With 45 seconds left the minutes are 0, and
        // the floor of 1 keeps the card from showing 0 min before the target is reached.
        return {{"kind", "numbers"}, {"big", std::max(1, phase.minutes)}, {"bigUnit", unit("min")}};
    case CountdownPhase::Kind::Past:
        return {{"kind", "past"}, {"text", phase.text()}};
    case CountdownPhase::Kind::Today:
        break;
    }
    return {{"kind", "today"}, {"text", countdownText(QT_TRANSLATE_NOOP("Countdown", "C'est aujourd'hui"))}};
}

QVariantMap CountdownModule::card(const QDateTime& now) const
{
    QVariantMap card{{"displayTitle", displayTitle(m_store->title())}, {"hasTarget", m_store->hasTarget()}};
    const auto& target = m_store->target();
    // The map then holds only the title and hasTarget. With an invalid `now`, hasTarget can be
    // true while the other keys are absent.
    if (!target || !now.isValid())
        return card;
    const CountdownPhase phase = CountdownPhase::compute(now, *target, calendar());
    card.insert("phaseText", phase.text());
    card.insert("headerDate", formatSkeleton(*target, QLocale(), "EEEdMMM", calendar().timeZone()));
    card.insert("dateLine", dateLine(*target, calendar()));
    card.insert("progress", countdownProgress(now, m_store->startedAt(), *target));
    card.insert("figure", figure(phase));
    return card;
}

QString CountdownModule::summaryFor(const std::optional<QDateTime>& target, const QDateTime& now, const MonthCalendar& calendar)
{
    if (!target)
        return countdownText(QT_TRANSLATE_NOOP("Countdown", "Choisissez un jour dans le mois."));
    const CountdownPhase phase = CountdownPhase::compute(now, *target, calendar);
    switch (phase.kind) {
    case CountdownPhase::Kind::Ahead:
        // From one day up the minutes are left out; below that the hours give way to hours and
        // minutes, so 1 day 3 h 20 min reads "Dans 1 j 3 h".
        if (phase.days >= 1)
            return filled(QT_TRANSLATE_NOOP("Countdown", "Dans %lld j %lld h"), {phase.days, phase.hours});
        return filled(QT_TRANSLATE_NOOP("Countdown", "Dans %lld h %lld min"), {phase.hours, phase.minutes});
    case CountdownPhase::Kind::Past:
        return filled(QT_TRANSLATE_NOOP("Countdown", "Passé depuis %lld j"), {phase.days});
    case CountdownPhase::Kind::Today:
        break;
    }
    return countdownText(QT_TRANSLATE_NOOP("Countdown", "C'est aujourd'hui"));
}

QString CountdownModule::summaryLine(const QDateTime& now) const { return summaryFor(m_store->target(), now, calendar()); }

QString CountdownModule::hourLabel(int hour, const QDateTime& now) const
{
    // Goes through the same `atHour` as the target, so an hour skipped by a clock change today is
    // labelled with the time it resolves to. If no time can be formed, `now` itself is written.
    const QDateTime at = countdown::atHour(now, hour, calendar()).value_or(now);
    return joinedTime(at, calendar());
}

QDateTime CountdownModule::shiftedMonth(const QDateTime& shown, int step) const
{
    return countdown::addingMonths(shown, step, calendar()).value_or(shown);
}

MonthGrid CountdownModule::grid(const QDateTime& shown, const QDateTime& now) const
{
    return MonthGrid(shown, now, calendar());
}

QString CountdownModule::monthTitle(const QDateTime& shown) const { return MonthTexts::title(shown, calendar()); }

QDateTime CountdownModule::openingMonth() const
{
    if (m_store->target())
        return *m_store->target();
    // The QPointer turns null if the clock is destroyed first; the system time then takes over.
    return m_clock ? m_clock->wallNow() : QDateTime::currentDateTime();
}

void CountdownModule::pickDay(const QDateTime& day)
{
    // The instant passed here becomes the start of the progress, unless the pick leaves the target
    // where it was.
    m_store->pickDay(day, m_clock ? m_clock->wallNow() : QDateTime::currentDateTime(), calendar());
}

} // namespace zarn
