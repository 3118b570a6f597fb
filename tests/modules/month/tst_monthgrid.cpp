// The month grid over ICU calendars: the layout of months in weeks, today and past days, the week
// of a date, the visible window, busy days, days that last 23 or 25 hours or start at 01:00, the
// week-start choice, the cells' geometry and the month's texts.
#include "modules/month/MonthGrid.h"
#include "modules/month/MonthGridViewSupport.h"
#include "platform/LocaleFormats.h"

#include <QTest>

using namespace zarn;

namespace {

// Fixed so that the expected texts and the week numbering below don't depend on the locale of the
// machine that runs the tests.
const QLocale kFrench(QStringLiteral("fr_FR"));

// An ID missing from the machine's time zone data gives an invalid QTimeZone rather than an error,
// which is why `aDayThatStartsAtOne` checks `isValid()` before using one.
QTimeZone zone(const char* id) { return QTimeZone(QByteArray(id)); }

// A wall time in the named zone. The default of noon keeps dates that only stand for a day far
// from midnight and from the clock changes.
QDateTime at(const char* zoneID, int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), zone(zoneID));
}

QDateTime paris(int year, int month, int day, int hour = 12, int minute = 0)
{
    return at("Europe/Paris", year, month, day, hour, minute);
}

// Weekdays count from 1 for Sunday, so 2 is Monday. Giving the number here overrides the locale's
// own first weekday.
MonthCalendar parisCalendar(int firstWeekday) { return MonthCalendar(kFrench, zone("Europe/Paris"), firstWeekday); }

// The grid as text, one week a line: day numbers, "." for blanks.
QStringList layout(const MonthGrid& grid)
{
    // Joining each week into one string puts the blanks and the row breaks into a single
    // comparison: a number in the wrong column or a row too many changes the list.
    QStringList lines;
    for (const auto& week : grid.weeks) {
        QStringList cells;
        for (const auto& cell : week)
            cells.append(cell ? QString::number(cell->number) : QStringLiteral("."));
        lines.append(cells.join(u' '));
    }
    return lines;
}

// A QSet has no defined order, so keys are sorted before they are compared with a literal list.
// Numeric order is also date order, because a key holds the year, then the month, then the day.
QList<int> sorted(const QSet<int>& keys)
{
    QList<int> list(keys.begin(), keys.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// Qt Test runs each private slot as a test. Where a slot has a twin ending in `_data`, the twin
// fills a table and the slot runs once per row, reading its columns with QFETCH. The names and
// types given there must match those in `addColumn`, or the fetch aborts the run.
class TestMonthGrid : public QObject {
    Q_OBJECT

private slots:
    // The leading blanks are the distance from the first weekday to the weekday of the 1st, and
    // they decide the number of rows. February 2026 in weeks from Monday has 6 blanks + 28 days =
    // 34 cells, so 5 rows with one blank at the end. August in weeks from Sunday has 6 + 31 = 37,
    // so 6 rows with five blanks.
    void monthLayouts_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<int>("firstWeekday");
        QTest::addColumn<QStringList>("weeks");
        // February 2026 has 28 days and starts on a Sunday.
        QTest::newRow("28 days from the first weekday: 4 rows") << paris(2026, 2, 14) << 1
            << QStringList{"1 2 3 4 5 6 7", "8 9 10 11 12 13 14", "15 16 17 18 19 20 21", "22 23 24 25 26 27 28"};
        QTest::newRow("28 days from the last weekday: 5 rows") << paris(2026, 2, 14) << 2
            << QStringList{". . . . . . 1", "2 3 4 5 6 7 8", "9 10 11 12 13 14 15", "16 17 18 19 20 21 22",
                           "23 24 25 26 27 28 ."};
        // August 2026 starts on a Saturday, March 2026 on a Sunday.
        QTest::newRow("31 days from Saturday, weeks from Sunday: 6 rows") << paris(2026, 8, 31, 23, 59) << 1
            << QStringList{". . . . . . 1", "2 3 4 5 6 7 8", "9 10 11 12 13 14 15", "16 17 18 19 20 21 22",
                           "23 24 25 26 27 28 29", "30 31 . . . . ."};
        // This row passes the first minute of its month and the August row the last one, 23:59 on
        // the 31st, so both edges must still fall in the right month.
        QTest::newRow("31 days from Sunday, weeks from Monday: 6 rows") << paris(2026, 3, 1, 0, 0) << 2
            << QStringList{". . . . . . 1", "2 3 4 5 6 7 8", "9 10 11 12 13 14 15", "16 17 18 19 20 21 22",
                           "23 24 25 26 27 28 29", "30 31 . . . . ."};
    }
    void monthLayouts()
    {
        QFETCH(QDateTime, date);
        QFETCH(int, firstWeekday);
        QFETCH(QStringList, weeks);
        const MonthGrid grid(date, date, parisCalendar(firstWeekday));
        QCOMPARE(layout(grid), weeks);
        // Whatever day and time the grid is made from, `month` is midnight on the 1st in the
        // calendar's zone. `visibleWindows` relies on this to line up the window with the grid.
        QCOMPARE(grid.month, paris(date.date().year(), date.date().month(), 1, 0, 0));
        for (const auto& week : grid.weeks)
            QCOMPARE(week.size(), 7);
    }

    void weekdaySymbolsFollowTheFirstWeekday()
    {
        // The symbols must be rotated together with the columns. From dimanche, D comes first;
        // from lundi, L comes first and D moves to the end.
        QCOMPARE(MonthGrid(paris(2026, 2, 1), paris(2026, 2, 1), parisCalendar(1)).weekdaySymbols,
                 (QStringList{"D", "L", "M", "M", "J", "V", "S"}));
        QCOMPARE(MonthGrid(paris(2026, 2, 1), paris(2026, 2, 1), parisCalendar(2)).weekdaySymbols,
                 (QStringList{"L", "M", "M", "J", "V", "S", "D"}));
        // The locale's own first weekday when none is given: Sunday in the United States.
        const MonthCalendar american(QLocale(QStringLiteral("en_US")), zone("America/New_York"));
        // Compared as a number because the symbol alone can't tell: in English both Sunday and
        // Saturday shorten to S.
        QCOMPARE(american.firstWeekday(), 1);
        QCOMPARE(MonthGrid(paris(2026, 2, 1), paris(2026, 2, 1), american).weekdaySymbols.first(), QStringLiteral("S"));
        QCOMPARE(american.shortStandaloneWeekdaySymbols().size(), 7);
    }

    // The grid is February 2026 in each row and only today moves. From March, all 28 days are past
    // and none is today; from 31 January, none is past.
    void todayAndPastDays_data()
    {
        QTest::addColumn<QDateTime>("today");
        QTest::addColumn<int>("todayNumber"); // 0: none
        QTest::addColumn<int>("pastCount");
        QTest::newRow("today in the month, late evening") << paris(2026, 2, 10, 23, 30) << 10 << 9;
        QTest::newRow("today on the first, at midnight") << paris(2026, 2, 1, 0, 0) << 1 << 0;
        QTest::newRow("today in the month after") << paris(2026, 3, 5) << 0 << 28;
        QTest::newRow("today in the month before") << paris(2026, 1, 31) << 0 << 0;
    }
    void todayAndPastDays()
    {
        QFETCH(QDateTime, today);
        QFETCH(int, todayNumber);
        QFETCH(int, pastCount);
        const MonthGrid grid(paris(2026, 2, 14), today, parisCalendar(2));
        int seenToday = 0;
        int past = 0;
        for (const auto& week : grid.weeks) {
            for (const auto& day : week) {
                if (!day)
                    continue;
                if (day->isToday) {
                    QCOMPARE(day->number, todayNumber);
                    // Today is never past, even at 23:30: on the 10th, the past days are the 1st
                    // to the 9th, so 9.
                    QVERIFY(!day->isPast);
                    ++seenToday;
                }
                // The bool adds 1 or 0. Blank cells were skipped above, so only days of the month
                // are counted.
                past += day->isPast;
            }
        }
        // Counting, rather than only finding, also catches a second cell marked as today, or one
        // marked when the month doesn't hold today.
        QCOMPARE(seenToday, todayNumber ? 1 : 0);
        QCOMPARE(past, pastCount);
    }

    void dayKeys()
    {
        // The key is year × 10000 + month × 100 + day: 20260000 + 300 + 1.
        QCOMPARE(MonthGrid::dayKey(paris(2026, 3, 1, 0, 0), parisCalendar(2)), 20260301);
        // The key is the day in the calendar's zone, not the instant's own.
        const QDateTime lateInNewYork = at("America/New_York", 2026, 2, 28, 22, 0);
        // 22:00 on 28 February in New York is 04:00 on 1 March in Paris, six hours ahead.
        QCOMPARE(MonthGrid::dayKey(lateInNewYork, parisCalendar(2)), 20260301);
        // An invalid date gives 0, which is below the key of every real day used here and can't be
        // taken for one.
        QCOMPARE(MonthGrid::dayKey(QDateTime(), parisCalendar(2)), 0);
        // The year weighs most, so order holds across New Year: 20251231 < 20260101.
        QVERIFY(MonthGrid::dayKey(paris(2025, 12, 31), parisCalendar(2)) < MonthGrid::dayKey(paris(2026, 1, 1), parisCalendar(2)));
    }

    // The first day is found by stepping back to the first weekday: from Wednesday the 11th, two
    // days to Monday the 9th or three to Sunday the 8th. Unlike the month grid, a week has no
    // blanks: 1 April's week begins with 30 and 31 March.
    void weeks_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<int>("firstWeekday");
        QTest::addColumn<QDateTime>("firstDay");
        QTest::addColumn<QList<int>>("numbers");
        // 11 February 2026 is a Wednesday.
        QTest::newRow("Wednesday, weeks from Monday") << paris(2026, 2, 11) << 2 << paris(2026, 2, 9, 0, 0)
                                                       << QList<int>{9, 10, 11, 12, 13, 14, 15};
        QTest::newRow("Wednesday, weeks from Sunday") << paris(2026, 2, 11) << 1 << paris(2026, 2, 8, 0, 0)
                                                       << QList<int>{8, 9, 10, 11, 12, 13, 14};
        QTest::newRow("a week across two months") << paris(2026, 4, 1) << 2 << paris(2026, 3, 30, 0, 0)
                                                   << QList<int>{30, 31, 1, 2, 3, 4, 5};
    }
    void weeks()
    {
        QFETCH(QDateTime, date);
        QFETCH(int, firstWeekday);
        QFETCH(QDateTime, firstDay);
        QFETCH(QList<int>, numbers);
        const QList<MonthDay> week = MonthGrid::week(date, date, parisCalendar(firstWeekday));
        QCOMPARE(week.size(), 7);
        QCOMPARE(week.first().date, firstDay);
        QList<int> shown;
        for (const MonthDay& day : week)
            shown.append(day.number);
        QCOMPARE(shown, numbers);
        // The date is also passed as today, so exactly one of the seven days must carry the mark.
        QCOMPARE(std::count_if(week.begin(), week.end(), [](const MonthDay& d) { return d.isToday; }), 1);
    }

    // The window is 42 calendar days from the grid's first cell, with the end excluded, however
    // many rows the month fills. From 26 January, 6 days reach 1 February, 28 more reach 1 March
    // and the last 8 reach 9 March.
    void visibleWindows_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<int>("firstWeekday");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::newRow("no leading blank") << paris(2026, 2, 20) << 1 << paris(2026, 2, 1, 0, 0) << paris(2026, 3, 15, 0, 0);
        QTest::newRow("six leading blanks") << paris(2026, 2, 20) << 2 << paris(2026, 1, 26, 0, 0) << paris(2026, 3, 9, 0, 0);
        // The clocks go forward on 29 March: six weeks are an hour short of 42 × 24 hours.
        QTest::newRow("across the spring change") << paris(2026, 3, 10) << 2 << paris(2026, 2, 23, 0, 0)
                                                  << paris(2026, 4, 6, 0, 0);
    }
    void visibleWindows()
    {
        QFETCH(QDateTime, date);
        QFETCH(int, firstWeekday);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        const MonthCalendar calendar = parisCalendar(firstWeekday);
        const DateInterval window = MonthGrid::visibleInterval(date, calendar);
        QCOMPARE(window.start, start);
        QCOMPARE(window.end, end);
        // The window starts at the grid's first cell and holds every day of the month.
        const MonthGrid grid(date, date, calendar);
        const auto firstCell = grid.weeks.first();
        // Blanks are empty optionals, so counting `std::nullopt` in the first week gives the
        // number of days shown before the 1st.
        const int leading = int(std::count(firstCell.begin(), firstCell.end(), std::nullopt));
        // Adding the blanks as calendar days must land on the 1st: 26 January + 6 = 1 February.
        // This ties the window to the grid, which are computed by separate calls.
        QCOMPARE(*calendar.addingDays(window.start, leading), grid.month);
        // `value_or` avoids dereferencing an empty last cell when the month ends before its last
        // row does. In the first case the cell is 28 February, well before the end on 15 March.
        QVERIFY(grid.weeks.last().last().value_or(MonthDay{}).date < window.end);
    }

    // Spans exclude their end, and each row tests one edge of turning them into days: midnight, no
    // length, the window's limits, a missing start, overlaps and the clock changes.
    void busyDays_data()
    {
        QTest::addColumn<QDateTime>("month");
        QTest::addColumn<QList<DateInterval>>("spans");
        QTest::addColumn<QList<int>>("keys");
        const QDateTime february = paris(2026, 2, 15);
        QTest::newRow("22:00 to 02:00 marks both days")
            << february << QList<DateInterval>{{paris(2026, 2, 10, 22, 0), paris(2026, 2, 11, 2, 0)}}
            << QList<int>{20260210, 20260211};
        // The end at 00:00 on the 13th is the first instant not covered, so the 13th stays
        // unmarked.
        QTest::newRow("midnight to midnight marks one day")
            << february << QList<DateInterval>{{paris(2026, 2, 12, 0, 0), paris(2026, 2, 13, 0, 0)}}
            << QList<int>{20260212};
        // A span without length covers no instant, yet its day must be marked; a plain rule of
        // "days before the end" has to make room for this case.
        QTest::newRow("10:00 to 10:00 marks its day")
            << february << QList<DateInterval>{{paris(2026, 2, 13, 10, 0), paris(2026, 2, 13, 10, 0)}}
            << QList<int>{20260213};
        // The window of February, weeks from Monday, starts on 26 January.
        QTest::newRow("a span begun before the window")
            << february << QList<DateInterval>{{paris(2026, 1, 20, 9, 0), paris(2026, 1, 28, 12, 0)}}
            << QList<int>{20260126, 20260127, 20260128};
        // February's window ends before 9 March, so a span on the 10th leaves nothing to mark.
        QTest::newRow("a span after the window")
            << february << QList<DateInterval>{{paris(2026, 3, 10, 0, 0), paris(2026, 3, 11, 0, 0)}} << QList<int>{};
        // The end lies inside the month, but without a valid start no day is marked, not even the
        // end's.
        QTest::newRow("a span without a start") << february << QList<DateInterval>{{QDateTime(), paris(2026, 2, 10)}}
                                                << QList<int>{};
        QTest::newRow("overlapping spans mark each day once")
            << february
            << QList<DateInterval>{{paris(2026, 2, 2, 9, 0), paris(2026, 2, 3, 9, 0)},
                                   {paris(2026, 2, 3, 8, 0), paris(2026, 2, 3, 18, 0)}}
            << QList<int>{20260202, 20260203};
        // 29 March lasts 23 hours and 25 October 25: days are the calendar's, not 24-hour steps.
        QTest::newRow("the 23-hour day, all day")
            << paris(2026, 3, 15) << QList<DateInterval>{{paris(2026, 3, 29, 0, 0), paris(2026, 3, 30, 0, 0)}}
            << QList<int>{20260329};
        // Steps of 24 hours from midnight on the 24th would reach 00:00 and then 23:00 on the
        // 25th, then 23:00 on the 26th, and so pass over the 27th.
        QTest::newRow("across the 25-hour day")
            << paris(2026, 10, 15) << QList<DateInterval>{{paris(2026, 10, 24, 12, 0), paris(2026, 10, 27, 12, 0)}}
            << QList<int>{20261024, 20261025, 20261026, 20261027};
    }
    void busyDays()
    {
        QFETCH(QDateTime, month);
        QFETCH(QList<DateInterval>, spans);
        QFETCH(QList<int>, keys);
        const MonthCalendar calendar = parisCalendar(2);
        QCOMPARE(sorted(MonthGrid::eventDayKeys(spans, MonthGrid::visibleInterval(month, calendar), calendar)), keys);
    }

    // A single span marks 62 days at most, counted from its first: 22 in January from the 10th, 28
    // in February and 12 in March, hence 20260312. The span itself touches 101 days. The window is
    // five months wide because the usual 42 days would cut the span before the limit does.
    void longSpansMarkAtMost62Days()
    {
        const MonthCalendar calendar = parisCalendar(2);
        const DateInterval window{paris(2026, 1, 1, 0, 0), paris(2026, 6, 1, 0, 0)};
        const QSet<int> keys =
            MonthGrid::eventDayKeys({{paris(2026, 1, 10, 8, 0), paris(2026, 4, 20, 8, 0)}}, window, calendar);
        QCOMPARE(keys.size(), 62);
        QCOMPARE(sorted(keys).first(), 20260110);
        QCOMPARE(sorted(keys).last(), 20260312);
    }

    // In São Paulo the clocks went forward at midnight on 4 November 2018: that day began at 01:00.
    void aDayThatStartsAtOne()
    {
        const QTimeZone saoPaulo = zone("America/Sao_Paulo");
        // Skips instead of failing, since the zone data belongs to the system and not to the code
        // under test.
        if (!saoPaulo.isValid())
            QSKIP("no time zone data for America/Sao_Paulo");
        const MonthCalendar calendar(QLocale(QStringLiteral("pt_BR")), saoPaulo, 1);
        // The first instant of that day: 00:00 doesn't exist, so code that builds midnight from
        // the date gets no such time.
        const QDateTime fourthAtOne = at("America/Sao_Paulo", 2018, 11, 4, 1, 0);
        const QDateTime third = at("America/Sao_Paulo", 2018, 11, 3, 0, 0);

        const MonthGrid grid(fourthAtOne, fourthAtOne, calendar);
        // 1 November 2018 is a Thursday, so weeks from Sunday open with four blanks. The 4th is
        // then the first cell of the second row.
        QCOMPARE(layout(grid).first(), QStringLiteral(". . . . 1 2 3"));
        const MonthDay fourth = *grid.weeks.at(1).at(0);
        QCOMPARE(fourth.number, 4);
        // The cell holds the day's real first instant, 01:00, and not a midnight moved to the day
        // before.
        QCOMPARE(fourth.date, fourthAtOne);
        QVERIFY(fourth.isToday);
        // The 3rd began normally at 00:00. With today on the 4th it is past and not today, even
        // though only one hour of clock time was skipped between them.
        QCOMPARE(*grid.weeks.at(0).at(6), (MonthDay{3, third, 20181103, false, true}));
        QCOMPARE(*calendar.startOfDay(at("America/Sao_Paulo", 2018, 11, 4, 9, 0)), fourthAtOne);
        QCOMPARE(MonthGrid::week(fourthAtOne, fourthAtOne, calendar).first().date, fourthAtOne);

        const DateInterval window = MonthGrid::visibleInterval(fourthAtOne, calendar);
        // An end at the first instant of the 4th does not reach it; a start there does.
        QCOMPARE(sorted(MonthGrid::eventDayKeys({{at("America/Sao_Paulo", 2018, 11, 3, 22, 0), fourthAtOne}}, window, calendar)),
                 (QList<int>{20181103}));
        // Together with the check above, this shows that the instant 01:00 belongs to the 4th: as
        // an end it stops at the 3rd, as a start it marks the 4th.
        QCOMPARE(sorted(MonthGrid::eventDayKeys({{fourthAtOne, fourthAtOne.addSecs(3600)}}, window, calendar)),
                 (QList<int>{20181104}));
    }

    // Only the exact lower-case words decode. Other cases, other languages and an empty string
    // give no value, shown as -1 because the column is an int.
    void weekStartDecoding_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("decoded"); // -1: none
        QTest::newRow("system") << "system" << int(WeekStart::System);
        QTest::newRow("monday") << "monday" << int(WeekStart::Monday);
        QTest::newRow("sunday") << "sunday" << int(WeekStart::Sunday);
        QTest::newRow("capital Monday") << "Monday" << -1;
        QTest::newRow("upper SUNDAY") << "SUNDAY" << -1;
        QTest::newRow("French lundi") << "lundi" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void weekStartDecoding()
    {
        QFETCH(QString, raw);
        QFETCH(int, decoded);
        const auto start = weekStartFromRaw(raw);
        QCOMPARE(start ? int(*start) : -1, decoded);
        // A decoded value must encode back to the same text, so the two directions can't drift
        // apart.
        if (start)
            QCOMPARE(toRaw(*start), raw);
    }

    // The expected sizes follow from the font size f. The pill is 2 f, limited by the cell's
    // smaller side: 21 for f = 10.5, but 20 in a cell 20 high and 15 in one 15 wide. The dot is
    // 0.24 f, so 2.52. In a tall cell it is centred across, with dotX at 0; otherwise it sits to
    // the right and above, with a negative dotY.
    void cellGeometry_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("pillWidth");
        QTest::addColumn<double>("pillHeight");
        QTest::addColumn<double>("dot");
        QTest::addColumn<bool>("isTall");
        QTest::addColumn<double>("dotX");
        QTest::addColumn<double>("dotY");
        QTest::newRow("40 × 20: dot beside the pill, raised") << 40.0 << 20.0 << 10.5 << 20.0 << 20.0 << 2.52 << false
                                                              << 12.06 << -2.94;
        QTest::newRow("40 × 30: dot under the number") << 40.0 << 30.0 << 10.5 << 21.0 << 21.0 << 2.52 << true << 0.0
                                                       << 6.65;
        QTest::newRow("narrower than 1.75 f: pill as wide as the cell") << 15.0 << 30.0 << 10.5 << 15.0 << 15.0 << 2.52
                                                                        << true << 0.0 << 5.988;
        // 0.24 × 5 would be 1.2, so the minimum of 2 applies. The dot's x is half the dot, plus
        // half the pill, plus a gap of 0.8: 1 + 5 + 0.8 = 6.8.
        QTest::newRow("small font: the dot keeps 2 points") << 30.0 << 10.0 << 5.0 << 10.0 << 10.0 << 2.0 << false
                                                            << 1.0 + 5.0 + 0.8 << -1.4;
    }
    void cellGeometry()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, fontSize);
        QFETCH(double, pillWidth);
        QFETCH(double, pillHeight);
        QFETCH(double, dot);
        QFETCH(bool, isTall);
        QFETCH(double, dotX);
        QFETCH(double, dotY);
        const MonthCellGeometry g = MonthCellGeometry::of(width, height, fontSize);
        QCOMPARE(g.side, std::min(width, height));
        QCOMPARE(g.pillWidth, pillWidth);
        QCOMPARE(g.pillHeight, pillHeight);
        QVERIFY(qFuzzyCompare(g.dot, dot));
        QCOMPARE(g.isTall, isTall);
        // The offsets use an absolute tolerance because dotX is expected to be 0 in tall cells,
        // where a relative comparison such as qFuzzyCompare would refuse the smallest rounding
        // error.
        QVERIFY2(qAbs(g.dotX - dotX) < 1e-9, qPrintable(QString::number(g.dotX)));
        QVERIFY2(qAbs(g.dotY - dotY) < 1e-9, qPrintable(QString::number(g.dotY)));
    }

    void texts()
    {
        // Saturday 12 December 2026.
        const QDateTime now = paris(2026, 12, 12, 9, 0);
        const MonthCalendar monday = parisCalendar(2);
        // The French locale writes months in lower case; these texts capitalise the first letter.
        QCOMPARE(MonthTexts::monthName(now, monday), QStringLiteral("Décembre"));
        QCOMPARE(MonthTexts::shortMonthName(now, monday), QStringLiteral("Déc."));
        QCOMPARE(MonthTexts::year(now, monday), QStringLiteral("2026"));
        QCOMPARE(MonthTexts::dayNumber(now, monday), QStringLiteral("12"));
        // The weekday stays as the locale writes it.
        QCOMPARE(MonthTexts::weekdayName(now, monday), QStringLiteral("samedi"));
        QCOMPARE(MonthTexts::title(now, monday), QStringLiteral("Décembre 2026"));
        // The week of the year follows the first weekday, with the locale's four days in week 1.
        QCOMPARE(monday.minimalDaysInFirstWeek(), 4);
        // 1 January 2026 is a Thursday. Weeks from Monday give its week four days in 2026, so week
        // 1 starts on 29 December 2025, and 7 December 2026, 49 weeks later, opens week 50. Weeks
        // from Sunday leave only three days there, so week 1 starts on 4 January and 12 December
        // falls in week 49.
        QCOMPARE(MonthTexts::weekText(now, monday), QStringLiteral("Semaine 50"));
        QCOMPARE(MonthTexts::weekText(now, parisCalendar(1)), QStringLiteral("Semaine 49"));
        // The language follows the calendar's locale, not its zone: Paris time still gives an
        // English title.
        QCOMPARE(MonthTexts::title(now, MonthCalendar(QLocale(QStringLiteral("en_US")), zone("Europe/Paris"))),
                 QStringLiteral("December 2026"));
    }

    // Only the start of the text changes, by the rules of the locale. Dutch raises the pair "ij"
    // as one letter, "DE" must not become "De", and a text that starts with a digit stays as it
    // is.
    void capitalisation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("capitalised");
        QTest::newRow("French month") << "décembre 2026" << "fr_FR" << "Décembre 2026";
        QTest::newRow("Dutch digraph") << "ijsselmeer" << "nl_NL" << "IJsselmeer";
        QTest::newRow("the rest untouched") << "déc. DE" << "fr_FR" << "Déc. DE";
        QTest::newRow("empty") << "" << "fr_FR" << "";
        QTest::newRow("no cased letter") << "12月" << "ja_JP" << "12月";
    }
    void capitalisation()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(QString, capitalised);
        QCOMPARE(capitalizedFirst(text, QLocale(locale)), capitalised);
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestMonthGrid)
#include "tst_monthgrid.moc"
