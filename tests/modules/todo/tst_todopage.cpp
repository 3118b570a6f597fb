/*
 * Drives a to-do page controller against a store held in memory, with the clock moved by hand and
 * the haptics and the panel's editing hold recorded. Tests that need a controller build their own
 * Page, so no state passes from one to the next. They act through the controller and then compare
 * what the store holds and what the controller exposes, such as focus, open editors and scroll
 * target. Work that the controller or the store postpones runs when the test moves the clock, so
 * the advance and runDue calls are steps of the scenario and their place matters.
 */
#include "modules/todo/TodoPageController.h"
#include "modules/todo/TodoStore.h"
#include "support/RecordingHaptics.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const TodoCalendar kParis{QTimeZone("Europe/Paris"), Qt::Monday};

// A page over an in-memory store on fake time; the panel's editing hold is recorded.
struct Page {
    // Members are built in this order and destroyed in reverse. The store is built from the clock,
    // and the controller, declared last, goes before the store, clock, haptics and hold list it
    // was given. Moving it up would let it outlive them.
    ManualClock clock;
    TodoStore store{clock, std::nullopt, [] { return kParis; }};
    RecordingHaptics haptics;
    QList<bool> holds;
    std::unique_ptr<TodoPageController> page;

    explicit Page(const TodoPageInspection& inspection = {})
    {
        // Set before the controller opens. The fixed day, Wednesday 11 March 2026, gives relative
        // due dates a known result: "tomorrow" is 12 March.
        clock.setWallTime(QDateTime(QDate(2026, 3, 11), QTime(10, 0), QTimeZone("Europe/Paris")));
        open(inspection);
    }
    void open(const TodoPageInspection& inspection = {})
    {
        // The old controller has to be gone first. make_unique alone would build the new one while
        // the old one still worked on the same store, clock and hold list.
        page.reset();
        // The hold callback captures this, so a Page must stay where it was built. The locale is
        // fixed to French because tests compare texts such as "Demain" and "TERMINÉES", which must
        // not depend on the machine's settings.
        page = std::make_unique<TodoPageController>(
            TodoPageController::Dependencies{
                store, clock, haptics,
                PanelEditingAction{[this](bool on, PanelEditingHold) { holds.append(on); }},
                [] { return QLocale(QLocale::French, QLocale::France); }},
            inspection);
    }
    // Returns the id of the first task added. If the text yields no task, value(0) gives a null id
    // instead of reading past the end of the list.
    QUuid add(const QString& title) { return store.addTasks(title).value(0); }
    // The first list with this name wins and a missing name gives a null id, so a test needs
    // distinct list names.
    QUuid list(const QString& name)
    {
        for (const TodoList& list : store.document().lists) {
            if (list.name == name)
                return list.id;
        }
        return {};
    }
    // Searches the tasks of every list, not just the selected one, and finds completed tasks too:
    // spaceChecksAndReopens looks up "done" after completing it. Titles must be distinct within a
    // test, since the first match is returned.
    QUuid task(const QString& title)
    {
        for (const TodoList& list : store.document().lists) {
            for (const TodoTask& task : list.tasks) {
                if (task.title == title)
                    return task.id;
            }
        }
        return {};
    }
    // Turns an optional id into text that a table row can hold: "-" for no id, "?" for an id the
    // store no longer knows. A stale selection thus shows up as a failed comparison and is not
    // dereferenced.
    QString titleOf(const std::optional<QUuid>& id)
    {
        if (!id)
            return "-";
        const auto found = store.task(*id);
        return found ? found->title : "?";
    }
    // Checking a task only makes its completion pending; it lands once kBeat has passed. This goes
    // to the store directly, past the controller, so it adds no haptic tick to the recording.
    void complete(const QUuid& id)
    {
        store.toggleTask(id);
        clock.advance(TodoStore::kBeat);
    }
    QStringList openTitles()
    {
        QStringList out;
        for (const TodoTask& task : store.selectedList().openTasks())
            out << task.title;
        return out;
    }
    QStringList listNames()
    {
        QStringList out;
        for (const TodoList& list : store.document().lists)
            out << list.name;
        return out;
    }
};

} // namespace

// Qt Test runs the private slots one after another. A slot named like a test with _data at the end
// fills the table for it, and that test then runs once per row.
class TodoPageTest : public QObject {
    Q_OBJECT

private slots:
    // Moving the focus commits the editors it leaves: (focus before, focus after) → what is written.
    void focusCommits_data()
    {
        QTest::addColumn<QString>("editors"); // "task", "list", "new" open, separated by spaces
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("written"); // what the store holds afterwards
        QTest::addColumn<QString>("open");    // the editors still open

        // Title and note belong to the same editor, so moving between them writes nothing. "Old|"
        // reads as the title "Old", then an empty note.
        QTest::newRow("title to note") << "task" << "title" << "note" << "Old|" << "task";
        QTest::newRow("note to title") << "task" << "note" << "title" << "Old|" << "task";
        QTest::newRow("title to composer") << "task" << "title" << "composer" << "New title|a note" << "";
        QTest::newRow("note to none") << "task" << "note" << "none" << "New title|a note" << "";
        QTest::newRow("composer to rows") << "task" << "composer" << "rows" << "New title|a note" << "";
        // Only the editor being left is written. "Old||Renamed" is the untouched title, the empty
        // note and the new list name, while the task editor stays open with its drafts.
        QTest::newRow("list name to title") << "task list" << "listName" << "title" << "Old||Renamed" << "task";
        QTest::newRow("title to composer leaves the list name open")
            << "task list" << "title" << "composer" << "New title|a note|Liste" << "list";
        // With no field focused before, there is no single editor being left, so the move to the
        // composer writes and closes all three.
        QTest::newRow("none to composer commits all")
            << "task list new" << "none" << "composer" << "New title|a note|Renamed|Courses" << "";
        QTest::newRow("new list to none") << "new" << "newList" << "none" << "Old||Liste|Courses" << "";
        QTest::newRow("new list to list name") << "list new" << "newList" << "listName" << "Old||Liste|Courses" << "list";
    }
    void focusCommits()
    {
        QFETCH(QString, editors);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, written);
        QFETCH(QString, open);

        Page p;
        const QUuid task = p.add("Old");
        p.store.addList("Liste");
        const QUuid list = p.list("Liste");
        // Used both to set the focus and to check it at the end. A name it doesn't know, "none"
        // among them, gives no focus.
        const auto focusNamed = [&](const QString& name) -> OptionalFocus {
            if (name == "title")
                return TodoFocus::title(task);
            if (name == "note")
                return TodoFocus::note(task);
            if (name == "listName")
                return TodoFocus::listName(list);
            if (name == "newList")
                return TodoFocus::newList();
            if (name == "composer")
                return TodoFocus::composer();
            if (name == "rows")
                return TodoFocus::rows();
            return std::nullopt;
        };
        // The focus first, then the editors, so that opening them commits nothing.
        p.page->setFocus(focusNamed(from));
        if (editors.contains("list")) {
            p.page->beginRenaming(list);
            p.page->setListNameDraft("Renamed");
        }
        if (editors.contains("task")) {
            p.page->beginEditing(task);
            p.page->setTitleDraft("New title");
            // The blanks and the line break around the text are there to be trimmed: the rows
            // expect "a note".
            p.page->setNoteDraft("  a note \n");
        }
        if (editors.contains("new")) {
            p.page->beginNewList();
            p.page->setNewListDraft("Courses");
        }

        p.page->setFocus(focusNamed(to));

        const auto stored = p.store.task(task);
        // Builds the text compared with the "written" column: title, note and, when a list editor
        // took part, the list names. mid(1) skips the list the store starts with, whose name is
        // not under test.
        QStringList state{stored->title, stored->note};
        if (editors.contains("list") || editors.contains("new"))
            state << p.listNames().mid(1);
        QCOMPARE(state.join(u'|'), written);
        QStringList stillOpen;
        if (p.page->editingID())
            stillOpen << "task";
        if (p.page->renamingListID())
            stillOpen << "list";
        if (p.page->isAddingList())
            stillOpen << "new";
        QCOMPARE(stillOpen.join(u' '), open);
        QCOMPARE(p.page->focus(), focusNamed(to));
    }

    // A title of blanks and line breaks is not written, but it doesn't hold back the rest of the
    // commit: the note is stored and the editor closes.
    void emptiedTitleKeepsTheOldOne()
    {
        Page p;
        const QUuid task = p.add("Old");
        p.page->beginEditing(task);
        p.page->setFocus(TodoFocus::title(task));
        p.page->setTitleDraft(" \n ");
        p.page->setNoteDraft("written");
        p.page->setFocus(TodoFocus::composer());
        QCOMPARE(p.store.task(task)->title, "Old");
        QCOMPARE(p.store.task(task)->note, "written");
        QVERIFY(!p.page->editingID());
    }

    // Submitting the new-list field: an empty name adds nothing and leaves the focus alone; a name
    // adds and selects the list and puts the focus in the composer.
    void submittingNewLists()
    {
        Page p;
        p.page->beginNewList();
        p.page->fieldFocused(TodoFocusKind::NewList);
        p.page->setNewListDraft("   ");
        p.page->commitNewList(true);
        // The one name is that of the list the store starts with. The blank submission still
        // closes the field, which is why the next step has to open it again.
        QCOMPARE(p.listNames().size(), 1);
        QVERIFY(!p.page->isAddingList());
        QCOMPARE(p.page->focusKind(), TodoFocusKind::NewList);

        p.page->beginNewList();
        p.page->setNewListDraft("Courses");
        p.page->commitNewList(true);
        QCOMPARE(p.listNames().last(), "Courses");
        QCOMPARE(p.store.selectedList().name, "Courses");
        QCOMPARE(p.page->focusKind(), TodoFocusKind::Composer);
        QCOMPARE(p.page->newListDraft(), "");
    }

    // The hold is taken at once and let go 60 ms after the focus left every field, unless a field
    // took it again meanwhile.
    void editingHold()
    {
        Page p;
        p.page->setFocus(TodoFocus::composer());
        QCOMPARE(p.holds, QList<bool>{true});
        p.page->setFocus(std::nullopt);
        // 59 ms and then 1 ms pin the limit from both sides: no release is recorded before 60 ms,
        // and it is there at exactly 60.
        p.clock.advance(59ms);
        QCOMPARE(p.holds, QList<bool>{true});
        p.clock.advance(1ms);
        QCOMPARE(p.holds, QList<bool>({true, false}));

        p.holds.clear();
        p.page->setFocus(TodoFocus::composer());
        p.page->setFocus(std::nullopt);
        p.clock.advance(30ms);
        // 30 ms is inside the waiting time, so this focus calls off the pending release; a full
        // second later there is still no false. The second true comes from taking the hold again,
        // which is reported even though it was never let go.
        p.page->setFocus(TodoFocus::rows());
        p.clock.advance(1s);
        QCOMPARE(p.holds, QList<bool>({true, true}));
    }

    // The fields report one at a time; only the last word counts, and the controller's own focus does
    // not come back as a change.
    void fieldReports()
    {
        Page p;
        const QUuid task = p.add("Old");
        p.page->beginEditing(task);
        // The request takes effect when the clock runs its due work, not within the call, hence
        // the check for no focus before runDue.
        p.page->focusLater(TodoFocusKind::Title, task);
        QVERIFY(!p.page->focus());
        p.clock.runDue();
        QCOMPARE(p.page->focus(), TodoFocus::title(task));
        p.page->setTitleDraft("New");

        // The spy is created after the requested focus has landed, so that earlier change is not
        // counted and zero refers to the echo alone.
        QSignalSpy focusChanges(p.page.get(), &TodoPageController::focusChanged);
        p.page->fieldFocused(TodoFocusKind::Title, task); // the echo
        QCOMPARE(focusChanges.count(), 0);

        // Title to note, the loss reported first or last: no commit.
        p.page->fieldUnfocused(TodoFocusKind::Title, task);
        p.page->fieldFocused(TodoFocusKind::Note, task);
        p.clock.runDue();
        QCOMPARE(p.page->focus(), TodoFocus::note(task));
        // The reverse order: the title reports its gain before the note reports its loss. The late
        // loss must not clear the focus the title has just taken, or the open edit would be
        // committed.
        p.page->fieldFocused(TodoFocusKind::Title, task);
        p.page->fieldUnfocused(TodoFocusKind::Note, task);
        p.clock.runDue();
        QCOMPARE(p.page->focus(), TodoFocus::title(task));
        QVERIFY(p.page->editingID());
        QCOMPARE(p.store.task(task)->title, "Old");

        // The field lost the keyboard and no other took it: the edit is written.
        p.page->fieldUnfocused(TodoFocusKind::Title, task);
        p.clock.runDue();
        QVERIFY(!p.page->focus());
        QVERIFY(!p.page->editingID());
        QCOMPARE(p.store.task(task)->title, "New");
    }

    // One task is edited at a time. Opening the second editor writes the first draft, then fills
    // the draft from the second task and asks the view to scroll to it.
    void editingASecondTaskWritesTheFirst()
    {
        Page p;
        const QUuid first = p.add("First"), second = p.add("Second");
        p.page->beginEditing(first);
        p.page->setTitleDraft("First, edited");
        p.page->beginEditing(second);
        QCOMPARE(p.store.task(first)->title, "First, edited");
        QCOMPARE(p.page->editingID(), second);
        QCOMPARE(p.page->titleDraft(), "Second");
        QCOMPARE(p.page->scrollTarget(), second);
    }

    // Each line that isn't blank becomes a task, so the text with one empty line gives three. The
    // scroll goes to the last one added and the focus to the composer, ready for more. Blank input
    // is refused and leaves the focus as it was.
    void composer()
    {
        Page p;
        QVERIFY(!p.page->submitComposer(" \n\n  "));
        QVERIFY(!p.page->focus());
        QVERIFY(p.page->submitComposer("one\n\ntwo\nthree"));
        QCOMPARE(p.openTitles(), QStringList({"one", "two", "three"}));
        QCOMPARE(p.page->scrollTarget(), p.task("three"));
        QCOMPARE(p.page->scrollTargetText(), p.task("three").toString(QUuid::WithoutBraces).toUpper());
        QCOMPARE(p.page->focusKind(), TodoFocusKind::Composer);
        // The view reports the scroll as done, which clears the target; otherwise the same request
        // would stay standing.
        p.page->scrolledToTarget();
        QVERIFY(!p.page->scrollTarget());
    }

    // Showing the panel writes nothing. Hiding it commits the open editor and closes the menu.
    void hidingThePanelWritesAndCloses()
    {
        Page p;
        const QUuid task = p.add("Old");
        p.store.addList("Liste");
        p.page->beginEditing(task);
        p.page->setTitleDraft("Written");
        p.page->toggleListMenu(p.list("Liste"));
        p.page->revealChanged(true);
        QCOMPARE(p.store.task(task)->title, "Old");

        p.page->revealChanged(false);
        QCOMPARE(p.store.task(task)->title, "Written");
        QVERIFY(!p.page->editingID());
        QVERIFY(!p.page->menuListID());

        // An open confirmation is dropped on hiding, not carried out: both lists are still there.
        p.page->askDeleteList(p.list("Liste"));
        QVERIFY(p.page->isConfirming());
        p.page->revealChanged(false);
        QVERIFY(!p.page->confirmingListID());
        QCOMPARE(p.listNames().size(), 2);
    }

    // The undo offer lives no longer than the page's visit. The clock isn't moved here, so the
    // recorded false shows that the hold is let go at once, without the 60 ms wait used for a lost
    // focus.
    void leavingThePageDropsTheUndo()
    {
        Page p;
        const QUuid task = p.add("Gone");
        p.page->deleteTask(task);
        QVERIFY(p.store.lastUndo());
        p.page->setFocus(TodoFocus::composer());
        p.holds.clear();
        p.page->disappeared();
        QVERIFY(!p.store.lastUndo());
        QCOMPARE(p.holds, QList<bool>{false});
    }

    // Choosing the list that is already selected is no change of list, so the editor stays open
    // and its draft unwritten. A real change commits the draft.
    void selectingTheSelectedListOnlyClosesTheMenu()
    {
        Page p;
        const QUuid task = p.add("Old");
        const QUuid list = p.store.selectedList().id;
        p.page->beginEditing(task);
        p.page->setTitleDraft("Draft");
        p.page->toggleListMenu(list);
        p.page->selectList(list);
        QVERIFY(!p.page->menuListID());
        QCOMPARE(p.page->editingID(), task);
        QCOMPARE(p.store.task(task)->title, "Old");

        p.store.addList("Autre");
        // Adding a list in the store also selects it. The page therefore goes back to the first
        // list, so that choosing "Autre" afterwards is a real change.
        p.page->selectList(list);
        p.page->selectList(p.list("Autre"));
        QCOMPARE(p.store.task(task)->title, "Draft");
        QCOMPARE(p.store.selectedList().name, "Autre");
    }

    // Page actions on the store, with the haptic tick of the check box.
    void taskActions()
    {
        Page p;
        const QUuid task = p.add("Task");
        p.page->toggleTask(task);
        QCOMPARE(p.haptics.performed, QList<HapticFeedback::Pattern>{HapticFeedback::Pattern::Alignment});
        QVERIFY(p.store.pendingCompletions().contains(task));
        // The clock has not moved since the first toggle, so the completion is still pending and a
        // second toggle takes it back.
        p.page->toggleTask(task);
        QVERIFY(p.store.pendingCompletions().isEmpty());

        p.page->toggleStar(task);
        QVERIFY(p.store.task(task)->isImportant);
        p.page->setDueChoice(task, "tomorrow");
        QCOMPARE(p.store.task(task)->due, (TodoDay{2026, 3, 12}));
        QVERIFY(p.page->isDueChoiceOn(task, "tomorrow", p.store.now()));
        QCOMPARE(p.page->dueTag(task, p.store.now()).text, "Demain");
        p.page->setDue(task, TodoQuickDue::None);
        QVERIFY(!p.store.task(task)->due);

        // Deleting the task being edited closes the editor and throws its draft away. Undo then
        // brings back the stored title "Task", which shows the draft was not written on the way.
        p.page->beginEditing(task);
        p.page->setTitleDraft("never written");
        p.page->deleteTask(task);
        QVERIFY(!p.page->editingID());
        QVERIFY(!p.store.task(task));
        p.page->undo();
        QCOMPARE(p.store.task(task)->title, "Task");
    }

    // Keys on the rows: (state, key) → handled, selection, what remains.
    void keys_data()
    {
        QTest::addColumn<QString>("selected"); // a title, "-" for none
        QTest::addColumn<QString>("state");    // "", "menu", "confirming", "empty"
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("selectedAfter");
        QTest::addColumn<QString>("tasks"); // open titles, then "|" and the completed ones

        const QString all = "a b c|d";
        // Without a selection both arrows start at the first row, while Space has nothing to act
        // on and is left unhandled.
        QTest::newRow("down, no selection") << "-" << "" << int(Qt::Key_Down) << "" << true << "a" << all;
        QTest::newRow("up, no selection") << "-" << "" << int(Qt::Key_Up) << "" << true << "a" << all;
        QTest::newRow("space, no selection") << "-" << "" << int(Qt::Key_Space) << " " << false << "-" << all;
        QTest::newRow("down, empty order") << "-" << "empty" << int(Qt::Key_Down) << "" << false << "-" << "|";
        // Open and completed tasks form one order for the arrows, so Down goes from the last open
        // task c to the completed d. At either end the key is handled but the selection stays.
        QTest::newRow("down from the last open") << "c" << "" << int(Qt::Key_Down) << "" << true << "d" << all;
        QTest::newRow("down at the end") << "d" << "" << int(Qt::Key_Down) << "" << true << "d" << all;
        QTest::newRow("up at the top") << "a" << "" << int(Qt::Key_Up) << "" << true << "a" << all;
        // After a deletion the selection passes to the next row, here from b to c. The last row
        // has no next one, so the selection falls back to the one before it.
        QTest::newRow("backspace") << "b" << "" << int(Qt::Key_Backspace) << "\b" << true << "c" << "a c|d";
        QTest::newRow("delete the last") << "d" << "" << int(Qt::Key_Delete) << "" << true << "c" << "a b c|";
        // The key code is 0, so the character in the text alone has to identify the deletion.
        QTest::newRow("U+007F") << "a" << "" << 0 << QString(QChar(0x7f)) << true << "b" << "b c|d";
        QTest::newRow("return opens the editor") << "b" << "" << int(Qt::Key_Return) << "\r" << true << "-" << all;
        // Escape undoes one layer at a time: with a menu open it closes that and keeps the
        // selection, and only without one does it clear the selection.
        QTest::newRow("escape closes the menu first") << "b" << "menu" << int(Qt::Key_Escape) << "" << true << "b" << all;
        QTest::newRow("escape clears the selection") << "b" << "" << int(Qt::Key_Escape) << "" << true << "-" << all;
        // While a confirmation is shown, keys meant for the rows count as handled but change
        // nothing, neither the selection nor the tasks.
        QTest::newRow("confirming swallows arrows") << "b" << "confirming" << int(Qt::Key_Down) << "" << true << "b" << all;
        QTest::newRow("confirming swallows deletes") << "b" << "confirming" << int(Qt::Key_Delete) << "" << true << "b" << all;
        QTest::newRow("other key") << "b" << "" << int(Qt::Key_A) << "a" << false << "b" << all;
    }
    void keys()
    {
        QFETCH(QString, selected);
        QFETCH(QString, state);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, handled);
        QFETCH(QString, selectedAfter);
        QFETCH(QString, tasks);

        Page p;
        p.store.addList("Autre");
        // Adding "Autre" selected it, so the first list is selected again before the tasks go in.
        // In the "empty" state "Autre" stays selected and has no tasks, which gives "|".
        if (state != "empty") {
            p.store.selectList(p.store.document().lists[0].id);
            p.store.addTasks("a\nb\nc\nd");
            p.complete(p.task("d"));
        }
        // Keys reach the page only while the rows hold the focus.
        if (selected != "-")
            p.page->selectTask(p.task(selected));
        else
            p.page->setFocus(TodoFocus::rows());
        if (state == "menu")
            p.page->toggleListMenu(p.store.selectedList().id);
        if (state == "confirming") {
            p.page->askDeleteList(p.list("Autre"));
            p.page->selectTask(p.task(selected)); // a click on a row behind the layer
        }

        QCOMPARE(p.page->handleKey(key, text), handled);
        QCOMPARE(p.titleOf(p.page->selectedID()), selectedAfter);
        const TodoList list = p.store.selectedList();
        QStringList open, done;
        for (const TodoTask& task : list.openTasks())
            open << task.title;
        for (const TodoTask& task : list.completedTasks())
            done << task.title;
        QCOMPARE(open.join(u' ') + u'|' + done.join(u' '), tasks);
        // Not checked when the selection is gone: Return, for one, opens an editor, and the rows
        // need not keep the focus then.
        if (handled && selectedAfter != "-")
            QCOMPARE(p.page->focusKind(), TodoFocusKind::Rows);
        if (key == Qt::Key_Return)
            QCOMPARE(p.titleOf(p.page->editingID()), selected);
        if (state == "menu")
            QVERIFY(!p.page->menuListID());
        if (state == "confirming")
            QCOMPARE(p.listNames().size(), 2);
    }

    void arrowsScrollToTheSelection()
    {
        Page p;
        p.store.addTasks("a\nb");
        p.page->handleKey(TodoKey::Down);
        QCOMPARE(p.page->scrollTarget(), p.task("a"));
        // Clearing the target first makes the next check meaningful: Up must set it again although
        // the selection doesn't move.
        p.page->scrolledToTarget();
        p.page->handleKey(TodoKey::Up);
        QCOMPARE(p.page->scrollTarget(), p.task("a")); // at the top: scrolled to again
    }

    // When the only task goes there is no neighbour to select, but the rows keep the focus, so
    // further keys still reach the page.
    void deletingOneTaskAfterAnother()
    {
        Page p;
        p.store.addTasks("only");
        p.page->selectTask(p.task("only"));
        QVERIFY(p.page->handleKey(TodoKey::Delete));
        QVERIFY(!p.page->selectedID());
        QCOMPARE(p.page->focusKind(), TodoFocusKind::Rows);
    }

    // Space acts by the task's state: an open task gets a pending completion, with a tick, and a
    // completed one is reopened at once, without waiting for the clock.
    void spaceChecksAndReopens()
    {
        Page p;
        p.store.addTasks("open\ndone");
        p.complete(p.task("done"));
        p.page->selectTask(p.task("open"));
        QVERIFY(p.page->handleKey(TodoKey::Space));
        QVERIFY(p.store.pendingCompletions().contains(p.task("open")));
        QCOMPARE(p.haptics.performed.size(), 1);
        p.page->selectTask(p.task("done"));
        QVERIFY(p.page->handleKey(TodoKey::Space));
        QVERIFY(!p.store.task(p.task("done"))->completedAt);
    }

    // Asking to delete moves the focus to the rows, so that Escape and Return reach handleKey.
    // Escape cancels, Return deletes, and both let the focus go afterwards.
    void confirmationKeys()
    {
        Page p;
        p.store.addList("Autre");
        const QUuid autre = p.list("Autre");
        p.page->askDeleteList(autre);
        QCOMPARE(p.page->focusKind(), TodoFocusKind::Rows);
        QVERIFY(p.page->handleKey(TodoKey::Escape));
        QVERIFY(!p.page->confirmingListID());
        QVERIFY(!p.page->focus());
        QCOMPARE(p.listNames().size(), 2);

        // The selected list goes: the list now at its place is selected, the focus is let go.
        p.page->askDeleteList(autre);
        QVERIFY(p.page->handleKey(TodoKey::Return));
        QCOMPARE(p.listNames().size(), 1);
        QCOMPARE(p.store.selectedList().id, p.store.document().lists[0].id);
        QVERIFY(!p.page->focus());
        QVERIFY(p.store.lastUndo());
    }

    void undoKey_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("withUndo");
        QTest::addColumn<bool>("handled");

        QTest::newRow("Ctrl-Z") << int(Qt::ControlModifier) << true << true;
        QTest::newRow("Shift-Ctrl-Z") << int(Qt::ControlModifier | Qt::ShiftModifier) << true << true;
        QTest::newRow("Ctrl-Z, nothing to undo") << int(Qt::ControlModifier) << false << false;
        QTest::newRow("Z alone") << int(Qt::NoModifier) << true << false;
    }
    void undoKey()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, withUndo);
        QFETCH(bool, handled);
        Page p;
        const QUuid task = p.add("Gone");
        if (withUndo)
            p.store.deleteTask(task);
        QCOMPARE(p.page->handleUndoKey(Qt::Key_Z, modifiers), handled);
        // The task exists if it was never deleted or if the key brought it back. For "Z alone"
        // both are false, so it must still be missing.
        QCOMPARE(p.store.task(task).has_value(), !withUndo || handled);
    }

    void menuPlacement_data()
    {
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<qsizetype>("lists");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<double>("height");

        const QRectF middle(40, 100, 20, 20);
        // The menu starts 6 points left of the anchor and 4 below it: x = 40 - 6 = 34, y = 100 +
        // 20 + 4 = 124. With two lists it can offer deletion and is 59 high; with one it can't and
        // is 34.
        QTest::newRow("below") << middle << qsizetype(2) << QPointF(34, 124) << 59.0;
        QTest::newRow("one list, short") << middle << qsizetype(1) << QPointF(34, 124) << 34.0;
        // Below, the menu would end at 284 + 59 = 343, past the page's 320, so it goes above the
        // anchor: 260 - 4 - 59 = 197. The short menu ends at 284 + 34 = 318 and still fits below.
        QTest::newRow("above near the bottom") << QRectF(40, 260, 20, 20) << qsizetype(2) << QPointF(34, 197) << 59.0;
        QTest::newRow("short menu still fits below") << QRectF(40, 260, 20, 20) << qsizetype(1) << QPointF(34, 284) << 34.0;
        // Neither side has room: below it would end at 353, and above it would start at 30 - 4 -
        // 59 = -33, which is raised to 0.
        QTest::newRow("never above the page") << QRectF(40, 30, 20, 260) << qsizetype(2) << QPointF(34, 0) << 59.0;
        // The menu is 150 wide, so x is at most 400 - 150 = 250 instead of 374. On the left, 2 - 6
        // = -4 becomes 0.
        QTest::newRow("right edge") << QRectF(380, 100, 20, 20) << qsizetype(2) << QPointF(250, 124) << 59.0;
        QTest::newRow("left edge") << QRectF(2, 100, 20, 20) << qsizetype(2) << QPointF(0, 124) << 59.0;
    }
    void menuPlacement()
    {
        QFETCH(QRectF, anchor);
        QFETCH(qsizetype, lists);
        QFETCH(QPointF, origin);
        QFETCH(double, height);
        const auto placement = TodoMenuPlacement::place(anchor, QSizeF(400, 320), lists);
        QCOMPARE(placement.origin, origin);
        QCOMPARE(placement.height, height);
        QCOMPARE(placement.canDelete, lists >= 2);
    }

    // On a page 100 wide the right limit is 100 - 150 = -50. The left limit of 0 must win, so the
    // order in which the two are applied matters.
    void menuNarrowerThanItsWidth()
    {
        QCOMPARE(TodoMenuPlacement::place(QRectF(40, 10, 20, 20), QSizeF(100, 300), 2).origin.x(), 0.0);
    }

    void listMenu()
    {
        Page p;
        p.store.addList("Autre");
        const QUuid first = p.store.document().lists[0].id, autre = p.list("Autre");
        // No menu is open yet, so there is no rectangle to place.
        QVERIFY(p.page->listMenuRect(QRectF(40, 100, 20, 20), QSizeF(400, 320)).isNull());
        p.page->toggleListMenu(first);
        QCOMPARE(p.page->listMenuRect(QRectF(40, 100, 20, 20), QSizeF(400, 320)), QRectF(34, 124, 150, 59));
        p.page->toggleListMenu(autre); // moves to the other list
        QCOMPARE(p.page->menuListID(), autre);
        p.page->toggleListMenu(autre);
        QVERIFY(!p.page->menuListID());

        // Renaming from the menu commits the open task editor first.
        const QUuid task = p.add("Old");
        p.page->beginEditing(task);
        p.page->setTitleDraft("Written");
        p.page->toggleListMenu(autre);
        p.page->beginRenaming(autre);
        QVERIFY(!p.page->menuListID());
        QCOMPARE(p.store.task(task)->title, "Written");
        QCOMPARE(p.page->renamingListID(), autre);
        QCOMPARE(p.page->listNameDraft(), "Autre");
        p.page->setListNameDraft("Travail");
        p.page->commitRenameThenBlur();
        QCOMPARE(p.listNames(), QStringList({p.store.document().lists[0].name, "Travail"}));

        // A confirmation of a list that is gone shows nothing.
        p.page->askDeleteList(QUuid::createUuid());
        // The id is kept as given, but isConfirming also needs the list to exist, so a list that
        // vanished can't leave an empty layer.
        QVERIFY(p.page->confirmingListID());
        QVERIFY(!p.page->isConfirming());
    }

    // Dragging the open tasks: the slot follows the translation, the drop moves the task there.
    void dragAndDrop()
    {
        Page p;
        p.store.addTasks("a\nb\nc");
        p.page->selectTask(p.task("b"));
        p.page->toggleListMenu(p.store.selectedList().id);
        // Rows without a note are 32 points high. The midpoint of a moves from 16 to 56, past b's
        // 48 but not c's 80, so the slot is 1 and b moves up by 32. Starting the drag also clears
        // the selection and the menu.
        p.page->dragChanged(p.task("a"), 40);
        QVERIFY(!p.page->selectedID());
        QVERIFY(!p.page->menuListID());
        QCOMPARE(p.page->drag()->target(), 1);
        QCOMPARE(p.page->drag()->offset(p.task("b")), -32.0);
        p.page->dragChanged(p.task("b"), 300); // another row's gesture: ignored
        QCOMPARE(p.page->drag()->target(), 1);

        p.page->beginEditing(p.task("c")); // no editing while a drag is recorded
        QVERIFY(!p.page->editingID());

        // The midpoint is now at 96, past c's 80, so the slot is the last one and the drop gives
        // b, c, a.
        p.page->dragChanged(p.task("a"), 80);
        p.page->setGestureActive(true);
        // The drop is taken before the gesture turns inactive. The cancellation check that runs
        // with the due work must then find nothing to roll back.
        p.page->dragEnded();
        p.page->setGestureActive(false);
        p.clock.runDue();
        QCOMPARE(p.openTitles(), QStringList({"b", "c", "a"}));
        QVERIFY(!p.page->drag()->draggedID());
    }

    // A gesture that stops without its end handler: the rows go back, the store is not asked.
    void cancelledDrag()
    {
        Page p;
        p.store.addTasks("a\nb\nc");
        p.page->setGestureActive(true);
        // At 80 points a drop would put a last, so the unchanged order at the end shows that
        // nothing was moved in the store.
        p.page->dragChanged(p.task("a"), 80);
        p.page->setGestureActive(false);
        QVERIFY(p.page->drag()->draggedID()); // not within the notification
        p.clock.runDue();
        QVERIFY(!p.page->drag()->draggedID());
        QCOMPARE(p.openTitles(), QStringList({"a", "b", "c"}));
    }

    // A completion that lands during a drag shifts the open tasks; the drop still puts the task
    // between the tasks it was dropped between, and a dragged task that got completed stays put.
    void completionDuringADrag_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<double>("translation");
        QTest::addColumn<QString>("completed");
        QTest::addColumn<QStringList>("open");

        // With midpoints 16, 48, 80 and 112, d goes to 112 - 70 = 42: above b and c, below a. It
        // is dropped between a and b, and with a completed it comes first.
        QTest::newRow("task above the slot") << "d" << -70.0 << "a" << QStringList{"d", "b", "c"};
        // The midpoint of a reaches 56, between b and c. With c completed, a still follows b and
        // now precedes d.
        QTest::newRow("task below the slot") << "a" << 40.0 << "c" << QStringList{"b", "a", "d"};
        QTest::newRow("the dragged task") << "a" << 80.0 << "a" << QStringList{"b", "c", "d"};
        // The midpoint of c goes to -20, above all the others, so c takes the first slot; the
        // completion of a must not shift it.
        QTest::newRow("back to the start") << "c" << -100.0 << "a" << QStringList{"c", "b", "d"};
    }
    void completionDuringADrag()
    {
        QFETCH(QString, dragged);
        QFETCH(double, translation);
        QFETCH(QString, completed);
        QFETCH(QStringList, open);

        Page p;
        p.store.addTasks("a\nb\nc\nd");
        p.page->setGestureActive(true);
        p.page->dragChanged(p.task(dragged), translation);
        p.complete(p.task(completed));
        p.page->dragEnded();
        QCOMPARE(p.openTitles(), open);
        QVERIFY(!p.page->drag()->draggedID());
    }

    // A task with a note is 45 points high: its neighbours move by that much.
    void rowsWithNotes()
    {
        Page p;
        p.store.addTasks("a\nb\nc");
        p.store.setNote(p.task("a"), "note");
        // b begins at 45 and is 32 high, hence the 61. Its offset is the height of the dragged
        // row, 45, and not its own 32.
        p.page->dragChanged(p.task("a"), 39); // midpoint 22.5 + 39 = 61.5 passes b's 61
        QCOMPARE(p.page->drag()->target(), 1);
        QCOMPARE(p.page->drag()->offset(p.task("b")), -45.0);
    }

    // The lines follow the store and the motion setting.
    void linesFollowTheStore()
    {
        Page p;
        p.store.addTasks("a\nb");
        QCOMPARE(p.page->lines()->rowCount(), 2);
        // One rowsMoved signal means the row of a was moved to its new place, so a view can
        // animate it. The line count grows to 3 because a further line appears once a task is
        // completed.
        QSignalSpy moved(p.page->lines(), &QAbstractItemModel::rowsMoved);
        p.complete(p.task("a"));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(p.page->lines()->rowCount(), 3);
        p.page->setUsesTranslation(false);
        QVERIFY(p.page->lines()->lines().last().id.startsWith("d-"));
    }

    // The views hand identifiers over as the texts the lines carry.
    void viewsCallWithIdentifierTexts()
    {
        Page p;
        const QUuid task = p.add("Tâche");
        // Declared after the Page, so the engine is destroyed first and does not outlive the
        // controller it wraps.
        QJSEngine engine;
        engine.globalObject().setProperty("page", engine.newQObject(p.page.get()));
        // newQObject hands an object without a parent to the script engine, whose garbage
        // collector could then delete it. The Page's unique_ptr owns the controller, so ownership
        // has to be set back to C++.
        QJSEngine::setObjectOwnership(p.page.get(), QJSEngine::CppOwnership);
        const QString id = p.page->lines()->data(p.page->lines()->index(0), TodoLinesModel::TaskIdRole).toString();
        engine.globalObject().setProperty("id", id);

        QJSValue result = engine.evaluate(QStringLiteral("page.selectTask(id); page.selectedID"));
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        QCOMPARE(result.toString(), id);
        QCOMPARE(p.page->selectedID(), task);
        // Script passes the focus kind as its number and the task as text; the controller must
        // turn both back into the typed focus.
        result = engine.evaluate(QStringLiteral("page.fieldFocused(%1, id); page.focusID")
                                     .arg(int(TodoFocusKind::Title)));
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        QCOMPARE(p.page->focus(), TodoFocus::title(task));
        QCOMPARE(p.page->doneCaption(), "TERMINÉES");
    }

    // Reopening replaces the controller alone, and the store keeps its task and list. An
    // inspection can open a task editor and a rename together, and their drafts are filled from
    // the store as if the user had opened them.
    void inspection()
    {
        Page p;
        const QUuid task = p.add("Titre");
        p.store.setNote(task, "Note");
        TodoPageInspection inspection;
        inspection.editing = task;
        inspection.renamingListID = p.store.selectedList().id;
        p.open(inspection);
        QCOMPARE(p.page->titleDraft(), "Titre");
        QCOMPARE(p.page->noteDraft(), "Note");
        QCOMPARE(p.page->listNameDraft(), p.store.selectedList().name);
    }
};

// Runs with a QCoreApplication, so no window system is needed. Q_OBJECT is used in a .cpp here, so
// the generated .moc has to be included after the class.
QTEST_GUILESS_MAIN(TodoPageTest)
#include "tst_todopage.moc"
