#include "modules/todo/TodoCardSummary.h"
#include "modules/todo/TodoDueTag.h"

#include <QTest>

using namespace zarn;

namespace {

const TodoCalendar kParis{QTimeZone("Europe/Paris"), Qt::Monday};
// Wednesday 11 March 2026, 10:00 in Paris.
const QDateTime kNow(QDate(2026, 3, 11), QTime(10, 0), QTimeZone("Europe/Paris"));

TodoDay inDays(int days) { return TodoDay::fromDate(kNow.date().addDays(days)); }

TodoTask task(const QString& title, bool important = false, std::optional<TodoDay> due = std::nullopt,
              bool completed = false)
{
    TodoTask made = TodoTask::make(title, kNow);
    made.isImportant = important;
    made.due = due;
    if (completed)
        made.completedAt = kNow;
    return made;
}

} // namespace

class TodoDueTagTest : public QObject {
    Q_OBJECT

private slots:
    void labels_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<TodoDay>("due");
        QTest::addColumn<QString>("label");

        QTest::newRow("fr -2") << "fr_FR" << inDays(-2) << "9 mars";
        QTest::newRow("fr -1") << "fr_FR" << inDays(-1) << "Hier";
        QTest::newRow("fr 0") << "fr_FR" << inDays(0) << "Aujourd'hui";
        QTest::newRow("fr +1") << "fr_FR" << inDays(1) << "Demain";
        QTest::newRow("fr +2") << "fr_FR" << inDays(2) << "Vendredi";
        QTest::newRow("fr +6") << "fr_FR" << inDays(6) << "Mardi";
        QTest::newRow("fr +7") << "fr_FR" << inDays(7) << "18 mars";
        QTest::newRow("fr next year") << "fr_FR" << TodoDay{2027, 1, 5} << "5 janv. 2027";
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
        QCOMPARE(TodoDueTag::label({2026, 3, 12}, justAfterMidnight, {QTimeZone::utc(), Qt::Monday}, fr), "Demain");
    }

    void looks_data()
    {
        QTest::addColumn<TodoDay>("due");
        QTest::addColumn<TodoDayRelation>("relation");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("isBold");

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

        const std::optional<TodoDay> none;
        QTest::newRow("no due day") << kNow << none << "none" << false;
        QTest::newRow("today") << kNow << std::optional(inDays(0)) << "today" << false;
        QTest::newRow("tomorrow") << kNow << std::optional(inDays(1)) << "tomorrow" << false;
        QTest::newRow("next Monday") << kNow << std::optional(inDays(5)) << "nextWeek" << false;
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
        for (TodoQuickDue choice : todoQuickDue::kAll) {
            if (todoDueChoices::isOn(choice, due, now, kParis))
                chipsOn << todoQuickDue::identifier(choice);
        }
        QCOMPARE(chipsOn.join(u' '), on);
        QCOMPARE(todoDueChoices::showsCustomTag(due, now, kParis), customTag);
    }

    void chipTitles()
    {
        QStringList titles;
        for (TodoQuickDue choice : todoQuickDue::kAll)
            titles << todoDueChoices::title(choice);
        QCOMPARE(titles, QStringList({"Aujourd'hui", "Demain", "Semaine prochaine", "Aucune"}));
    }

    // The card of the selected list: its rows, badge and hint on either face.
    void card_data()
    {
        QTest::addColumn<TodoList>("list");
        QTest::addColumn<bool>("isLarge");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("badge"); // "-" for none
        QTest::addColumn<QString>("hint");  // "long|short|symbol", "-" for none

        TodoList five = TodoList::make("Courses");
        for (const char* title : {"a", "b", "c", "d", "e"})
            five.tasks << task(title);
        five.tasks << task("done", false, std::nullopt, true);
        TodoList three = TodoList::make("Trois");
        for (const char* title : {"a", "b", "c"})
            three.tasks << task(title);
        TodoList allDone = TodoList::make("Fini");
        allDone.tasks << task("x", false, std::nullopt, true);
        const TodoList empty = TodoList::make("Vide");

        QTest::newRow("large, five open") << five << true << QStringList{"a", "b", "c"} << "+2" << "-";
        QTest::newRow("small, five open") << five << false << QStringList{"a"} << "5" << "-";
        QTest::newRow("large, three open") << three << true << QStringList{"a", "b", "c"} << "-" << "-";
        QTest::newRow("large, all done") << allDone << true << QStringList{} << "-"
                                         << "Tout est fait||checkmark.circle";
        QTest::newRow("small, all done") << allDone << false << QStringList{} << "-"
                                         << "Tout est fait||checkmark.circle";
        QTest::newRow("large, empty") << empty << true << QStringList{} << "-"
                                      << "Ajouter une première tâche|Ajouter une tâche|plus.circle";
        QTest::newRow("small, empty") << empty << false << QStringList{} << "-"
                                      << "Ajouter une tâche|Ajouter|plus.circle";
    }
    void card()
    {
        QFETCH(TodoList, list);
        QFETCH(bool, isLarge);
        QFETCH(QStringList, rows);
        QFETCH(QString, badge);
        QFETCH(QString, hint);
        const auto summary = TodoCardSummary::make(list, {}, isLarge ? TodoCardFace::Large : TodoCardFace::Small);
        QStringList titles;
        for (const TodoCardRow& row : summary.rows)
            titles << row.task.title;
        QCOMPARE(titles, rows);
        QCOMPARE(summary.badge.value_or("-"), badge);
        QCOMPARE(summary.hint ? summary.hint->longText + u'|' + summary.hint->shortText + u'|' + summary.hint->symbol
                              : QString("-"),
                 hint);
        QCOMPARE(summary.title, list.name);
    }

    // A checked row drops its due tag and star; a due day wins over the star.
    void cardRowEnds()
    {
        TodoList list = TodoList::make("L");
        list.tasks << task("due and important", true, inDays(1)) << task("important", true)
                   << task("checked", true, inDays(1));
        const QSet<QUuid> pending{list.tasks[2].id};
        const auto large = TodoCardSummary::make(list, pending, TodoCardFace::Large);
        QCOMPARE(large.rows[0].trailing, TodoCardTrailing::DueTag);
        QCOMPARE(large.rows[1].trailing, TodoCardTrailing::Star);
        QCOMPARE(large.rows[2].trailing, TodoCardTrailing::Nothing);
        QVERIFY(large.rows[2].isChecked);
        QCOMPARE(large.rows[2].checkLabel, "Marquer comme à faire");
        QCOMPARE(large.rows[0].checkLabel, "Marquer comme faite");

        // The small face keeps the label of an open task while its completion waits.
        list.tasks.move(2, 0);
        const auto small = TodoCardSummary::make(list, pending, TodoCardFace::Small);
        QVERIFY(small.rows[0].isChecked);
        QCOMPARE(small.rows[0].checkLabel, "Marquer comme faite");
    }
};

QTEST_GUILESS_MAIN(TodoDueTagTest)
#include "tst_tododuetag.moc"
