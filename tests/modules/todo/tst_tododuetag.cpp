/*
 * Checks how a due day is shown: its label in several languages, its symbol and weight, and which
 * quick choices light up in the editor. The due days are set against a fixed moment in Paris,
 * handed over together with the calendar, so the outcome does not depend on the day the tests run.
 * Labels also take an explicit locale, while the chip titles are compared as fixed French texts.
 */
#include "modules/todo/TodoDueTag.h"

#include <QTest>

using namespace zarn;

namespace {

// The first weekday matters for the "next week" chip: from kNow it stands for Monday 16 March.
const TodoCalendar kParis{QTimeZone("Europe/Paris"), Qt::Monday};
// Wednesday 11 March 2026, 10:00 in Paris.
const QDateTime kNow(QDate(2026, 3, 11), QTime(10, 0), QTimeZone("Europe/Paris"));

// Counts calendar days from kNow's date in Paris, so inDays(5) is 16 March. Negative numbers give
// past days.
TodoDay inDays(int days) { return TodoDay::fromDate(kNow.date().addDays(days)); }

} // namespace

class TodoDueTagTest : public QObject {
    Q_OBJECT

private slots:
    // The nearest days get a word, two to six days ahead the weekday's name, and other days a
    // date. The year is added only when it differs from the current one.
    void labels_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<TodoDay>("due");
        QTest::addColumn<QString>("label");

        // Of the past days only yesterday has a word; two days back is already a date.
        QTest::newRow("fr -2") << "fr_FR" << inDays(-2) << "9 mars";
        QTest::newRow("fr -1") << "fr_FR" << inDays(-1) << "Hier";
        QTest::newRow("fr 0") << "fr_FR" << inDays(0) << "Aujourd'hui";
        QTest::newRow("fr +1") << "fr_FR" << inDays(1) << "Demain";
        QTest::newRow("fr +2") << "fr_FR" << inDays(2) << "Vendredi";
        // Six days ahead is the last weekday name. Seven days ahead is a Wednesday again, like
        // today, and its name would be ambiguous, so a date takes over.
        QTest::newRow("fr +6") << "fr_FR" << inDays(6) << "Mardi";
        QTest::newRow("fr +7") << "fr_FR" << inDays(7) << "18 mars";
        QTest::newRow("fr next year") << "fr_FR" << TodoDay{2027, 1, 5} << "5 janv. 2027";
        // Only 71 days back, but in another calendar year: the year number decides, not the
        // distance.
        QTest::newRow("fr last year, close") << "fr_FR" << TodoDay{2025, 12, 30} << "30 déc. 2025";
        QTest::newRow("en +3") << "en_US" << inDays(3) << "Saturday";
        QTest::newRow("en +7") << "en_US" << inDays(7) << "Mar 18";
        QTest::newRow("en -2") << "en_US" << inDays(-2) << "Mar 9";
        QTest::newRow("en next year") << "en_US" << TodoDay{2027, 1, 5} << "Jan 5, 2027";
        QTest::newRow("de +4") << "de_DE" << inDays(4) << "Sonntag";
        QTest::newRow("de +7") << "de_DE" << inDays(7) << "18. März";
        QTest::newRow("de next year") << "de_DE" << TodoDay{2027, 1, 5} << "5. Jan. 2027";
        // No such day: written as numbers, whatever the language.
        QTest::newRow("30 February") << "de_DE" << TodoDay{2026, 2, 30} << "2026-02-30";
        QTest::newRow("month 13") << "fr_FR" << TodoDay{2026, 13, 1} << "2026-13-01";
        // This year does not fit the int that QDate takes. The text has to come from the day's own
        // numbers, with no narrowing on the way.
        QTest::newRow("year beyond") << "en_US" << TodoDay{99999999999, 1, 1} << "99999999999-01-01";
    }
    void labels()
    {
        QFETCH(QString, locale);
        QFETCH(TodoDay, due);
        QFETCH(QString, label);
        QCOMPARE(TodoDueTag::label(due, kNow, kParis, QLocale(locale)), label);
    }

    // Just after midnight in Paris it is already the next day there, while UTC is still on the last.
    void daysCountInTheCalendarsZone()
    {
        const QDateTime justAfterMidnight(QDate(2026, 3, 12), QTime(0, 30), QTimeZone("Europe/Paris"));
        const QLocale fr(QLocale::French, QLocale::France);
        QCOMPARE(TodoDueTag::label({2026, 3, 12}, justAfterMidnight, kParis, fr), "Aujourd'hui");
        // The same instant is 23:30 on 11 March in UTC. The calendar's zone has to win over the
        // zone that the QDateTime itself carries.
        QCOMPARE(TodoDueTag::label({2026, 3, 12}, justAfterMidnight, {QTimeZone::utc(), Qt::Monday}, fr), "Demain");
    }

    void looks_data()
    {
        QTest::addColumn<TodoDay>("due");
        QTest::addColumn<TodoDayRelation>("relation");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("isBold");

        // The symbol sets only the overdue day apart, and bold only today; tomorrow shares today's
        // symbol but not its weight.
        QTest::newRow("yesterday") << inDays(-1) << TodoDayRelation::Before << "calendar.badge.exclamationmark" << false;
        QTest::newRow("today") << inDays(0) << TodoDayRelation::Same << "calendar" << true;
        QTest::newRow("tomorrow") << inDays(1) << TodoDayRelation::After << "calendar" << false;
    }
    void looks()
    {
        QFETCH(TodoDay, due);
        QFETCH(TodoDayRelation, relation);
        QFETCH(QString, symbol);
        QFETCH(bool, isBold);
        const TodoDueTag tag = TodoDueTag::make(due, kNow, kParis, QLocale(QLocale::French));
        QCOMPARE(tag.relation, relation);
        QCOMPARE(tag.symbol, symbol);
        QCOMPARE(tag.isBold(), isBold);
    }

    // Which quick due chips are on, and whether the editor adds the custom tag.
    void chips_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<std::optional<TodoDay>>("due");
        QTest::addColumn<QString>("on"); // the chips that are on, by their identifiers
        QTest::addColumn<bool>("customTag");

        // A typed empty optional, since the column needs exactly this type and std::nullopt has
        // another.
        const std::optional<TodoDay> none;
        QTest::newRow("no due day") << kNow << none << "none" << false;
        QTest::newRow("today") << kNow << std::optional(inDays(0)) << "today" << false;
        QTest::newRow("tomorrow") << kNow << std::optional(inDays(1)) << "tomorrow" << false;
        QTest::newRow("next Monday") << kNow << std::optional(inDays(5)) << "nextWeek" << false;
        // Saturday 14 March is none of the quick days, so no chip is on and the custom tag has to
        // show it.
        QTest::newRow("in three days") << kNow << std::optional(inDays(3)) << "" << true;
        QTest::newRow("overdue") << kNow << std::optional(inDays(-4)) << "" << true;
        // On a Sunday, tomorrow is the first day of next week: both chips are on.
        const QDateTime sunday(QDate(2026, 3, 15), QTime(18, 0), QTimeZone("Europe/Paris"));
        QTest::newRow("last day of the week")
            << sunday << std::optional(TodoDay{2026, 3, 16}) << "tomorrow nextWeek" << false;
    }
    void chips()
    {
        QFETCH(QDateTime, now);
        QFETCH(std::optional<TodoDay>, due);
        QFETCH(QString, on);
        QFETCH(bool, customTag);
        QStringList chipsOn;
        // Going through kAll fixes the order of the words, which "tomorrow nextWeek" relies on. An
        // empty text stands for no chip at all.
        for (TodoQuickDue choice : todoQuickDue::kAll) {
            if (todoDueChoices::isOn(choice, due, now, kParis))
                chipsOn << todoQuickDue::identifier(choice);
        }
        QCOMPARE(chipsOn.join(u' '), on);
        // The tag belongs to a due day that no chip stands for. Without a due day the "none" chip
        // is on, so no tag is needed.
        QCOMPARE(todoDueChoices::showsCustomTag(due, now, kParis), customTag);
    }

    // Titles are matched to the choices by position, so a new order of kAll fails here as well as
    // a changed text.
    void chipTitles()
    {
        QStringList titles;
        for (TodoQuickDue choice : todoQuickDue::kAll)
            titles << todoDueChoices::title(choice);
        QCOMPARE(titles, QStringList({"Aujourd'hui", "Demain", "Semaine prochaine", "Aucune"}));
    }
};

QTEST_GUILESS_MAIN(TodoDueTagTest)
#include "tst_tododuetag.moc"
