#include "modules/month/MonthGridViewSupport.h"

#include "modules/month/MonthStore.h"
#include "platform/LocaleFormats.h"

#include <QCoreApplication>

#include <algorithm>

namespace zarn {

MonthCellGeometry MonthCellGeometry::of(double width, double height, double fontSize)
{
    MonthCellGeometry g;
    const double f = fontSize;
    g.side = std::min(width, height);
    g.pillHeight = std::min(2 * f, g.side);
    g.pillWidth = std::min(width, std::max(1.75 * f, g.pillHeight));
    g.dot = std::max(0.24 * f, 2.0);
    g.isTall = height >= 2.1 * f;
    if (g.isTall) {
        g.dotX = 0;
        g.dotY = std::min(g.pillHeight / 2 - 0.6 * g.dot, f / 2 + 1.4);
    } else {
        g.dotX = g.dot / 2 + std::max(g.pillWidth / 2, 0.62 * f) + 0.8;
        g.dotY = -0.28 * f;
    }
    return g;
}

MonthGrid MonthGrids::grid(const QDateTime& date, const QDateTime& today, const MonthCalendar& calendar)
{
    return MonthGrid(date, today, calendar);
}

QVariantList MonthGrids::week(const QDateTime& date, const QDateTime& today, const MonthCalendar& calendar)
{
    QVariantList days;
    for (const MonthDay& day : MonthGrid::week(date, today, calendar))
        days.append(QVariant::fromValue(day));
    return days;
}

int MonthGrids::dayKey(const QDateTime& date, const MonthCalendar& calendar) { return MonthGrid::dayKey(date, calendar); }

MonthCellGeometry MonthGrids::cellGeometry(double width, double height, double fontSize)
{
    return MonthCellGeometry::of(width, height, fontSize);
}

QString MonthGrids::dayLabel(const QDateTime& date) { return formatSkeleton(date, QLocale(), "EEEEdMMMM"); }

MonthCalendar MonthGrids::calendar(WeekStart start)
{
    return MonthCalendar(QLocale(), QTimeZone::systemTimeZone(), firstWeekdayOf(start));
}

QString MonthTexts::monthName(const QDateTime& now, const MonthCalendar& calendar)
{
    return capitalizedFirst(formatSkeleton(now, calendar.locale(), "MMMM", calendar.timeZone()), calendar.locale());
}

QString MonthTexts::shortMonthName(const QDateTime& now, const MonthCalendar& calendar)
{
    return capitalizedFirst(formatSkeleton(now, calendar.locale(), "MMM", calendar.timeZone()), calendar.locale());
}

QString MonthTexts::year(const QDateTime& now, const MonthCalendar& calendar)
{
    return formatSkeleton(now, calendar.locale(), "y", calendar.timeZone());
}

QString MonthTexts::dayNumber(const QDateTime& now, const MonthCalendar& calendar)
{
    const auto day = calendar.dayOf(now);
    return day ? QString::number(day->day) : QString();
}

QString MonthTexts::weekdayName(const QDateTime& now, const MonthCalendar& calendar)
{
    return formatSkeleton(now, calendar.locale(), "EEEE", calendar.timeZone());
}

QString MonthTexts::weekText(const QDateTime& now, const MonthCalendar& calendar)
{
    return QCoreApplication::translate("Month", "Semaine %1").arg(calendar.weekOfYear(now));
}

QString MonthTexts::title(const QDateTime& now, const MonthCalendar& calendar)
{
    return capitalizedFirst(formatSkeleton(now, calendar.locale(), "MMMMy", calendar.timeZone()), calendar.locale());
}

MonthViewWatch::MonthViewWatch(QObject* parent) : QObject(parent) {}

MonthViewWatch::~MonthViewWatch() { stop(); }

void MonthViewWatch::setStore(MonthStore* store)
{
    if (store == m_store)
        return;
    // The identity leaves the old store: a store only knows views that show it.
    const bool watching = m_isWatching;
    stop();
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &MonthStore::weekStartChanged, this, &MonthViewWatch::update);
    emit storeChanged();
    if (watching)
        start();
    update();
}

void MonthViewWatch::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    emit nowChanged();
    update();
}

void MonthViewWatch::start()
{
    if (m_isWatching || !m_store)
        return;
    m_isWatching = true;
    m_store->addWatcher(m_watcher);
    emit isWatchingChanged();
}

void MonthViewWatch::stop()
{
    if (!m_isWatching)
        return;
    m_isWatching = false;
    if (m_store)
        m_store->removeWatcher(m_watcher);
    emit isWatchingChanged();
}

void MonthViewWatch::update()
{
    if (!m_store || !m_now.isValid())
        return;
    const int key = MonthGrid::dayKey(m_now, m_store->calendar());
    if (key == m_dayKey)
        return;
    const bool known = m_dayKey != 0;
    m_dayKey = key;
    emit dayKeyChanged();
    // The first key is what the view opened on; only a new day asks for a read.
    if (known)
        m_store->dayDidChange();
}

} // namespace zarn
