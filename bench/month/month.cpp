// The month: building a month's grid (as the card and the page do at each day and setting change)
// and finding the busy days of 2,000 events in a six-week window (as the reader's queue does at
// each read). Prints medians.
#include "BenchFigures.h"
#include "modules/month/MonthGrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

namespace {

// 2,000 events of the window: most last an hour or two, some a whole day or several, a few begin
// before the window or run past it. Their dates carry a zone or are in UTC, as the calendar layer
// hands them over (a date in Qt's "local time" would cost microseconds to convert).
QList<DateInterval> spans(const DateInterval& window, int count, const QTimeZone& zone)
{
    QRandomGenerator random(42);
    const qint64 from = window.start.toSecsSinceEpoch();
    const qint64 length = window.end.toSecsSinceEpoch() - from;
    QList<DateInterval> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qint64 start = from - 3 * 86400 + qint64(random.bounded(quint32(length + 3 * 86400)));
        qint64 duration = 1800 + qint64(random.bounded(7200u));
        if (i % 10 == 0)
            duration = 86400 * (1 + qint64(random.bounded(4u)));
        list.append({QDateTime::fromSecsSinceEpoch(start, zone), QDateTime::fromSecsSinceEpoch(start + duration, zone)});
    }
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const MonthCalendar calendar(QLocale(QStringLiteral("fr_FR")), QTimeZone("Europe/Paris"), 2);
    const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone("Europe/Paris"));

    // One grid per month of a year, again and again.
    std::vector<double> grids;
    for (int round = 0; round < 200; ++round) {
        for (int month = 1; month <= 12; ++month) {
            const QDateTime date(QDate(2026, month, 15), QTime(12, 0), QTimeZone("Europe/Paris"));
            QElapsedTimer timer;
            timer.start();
            const MonthGrid grid(date, now, calendar);
            grids.push_back(double(timer.nsecsElapsed()) / 1000.0);
            if (grid.weeks.isEmpty())
                return 1;
        }
    }

    const DateInterval window = MonthGrid::visibleInterval(now, calendar);
    const QList<DateInterval> events = spans(window, 2000, QTimeZone("Europe/Paris"));
    std::vector<double> busy;
    qsizetype marked = 0;
    for (int round = 0; round < 100; ++round) {
        QElapsedTimer timer;
        timer.start();
        marked = MonthGrid::eventDayKeys(events, window, calendar).size();
        busy.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    std::printf("month grid: %.1f µs (median of %zu; target under 50 µs)\n", median(grids), grids.size());
    std::printf("busy days of 2,000 events in six weeks: %.3f ms (median of %zu, %lld days marked; target under 2 ms)\n",
                median(busy), busy.size(), qlonglong(marked));
    return 0;
}
