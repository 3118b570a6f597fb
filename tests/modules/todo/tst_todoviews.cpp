#include "TodoTestFiles.h"
#include "modules/todo/TodoModule.h"
#include "modules/todo/TodoSaveQueue.h"
#include "modules/todo/TodoStore.h"
#include "platform/Clock.h"
#include "registry/ModuleDescriptor.h"
#include "support/QmlFixture.h"
#include "ui/ViewEnvironment.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <future>

using namespace zarn;
using namespace zarn::test;

namespace {

const TodoCalendar kParis{QTimeZone("Europe/Paris"), Qt::Monday};

// The module over an in-memory store on fake time, the views' clock being the same.
struct Todo {
    ManualClock clock;
    TodoCalendar calendar;
    TodoModule module{std::make_unique<TodoStore>(clock, std::nullopt, [this] { return calendar; }), clock};
    TodoStore& store = module.store();

    explicit Todo(TodoCalendar calendar = kParis)
        : calendar(std::move(calendar))
    {
        clock.setWallTime(QDateTime(QDate(2026, 3, 11), QTime(10, 0), QTimeZone("Europe/Paris")));
        ViewEnvironment::instance().setClock(&clock);
        module.locale = [] { return QLocale(QLocale::French, QLocale::France); };
    }
    ~Todo() { ViewEnvironment::instance().setClock(nullptr); }
    QUuid add(const QString& title) { return store.addTasks(title).value(0); }
    void settle(Duration d = 0ms)
    {
        clock.advance(d);
        QCoreApplication::processEvents();
    }
};

QVariantMap moduleProperty(TodoModule& module) { return {{"module", QVariant::fromValue<QObject*>(&module)}}; }

// Every item under the root in the visual tree (delegates included) with this object name.
QList<QQuickItem*> findAll(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> out;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            out << child;
        out << findAll(child, name);
    }
    return out;
}

// The visible texts of the items with this name under the root, in tree order.
QStringList visibleTexts(QQuickItem* root, const QString& name)
{
    QStringList out;
    for (QQuickItem* item : findAll(root, name)) {
        if (item->isVisible() && !item->property("text").toString().isEmpty())
            out << item->property("text").toString();
    }
    return out;
}

QQuickItem* visibleChild(QQuickItem* root, const QString& name)
{
    for (QQuickItem* item : findAll(root, name)) {
        if (item->isVisible())
            return item;
    }
    return nullptr;
}

QQuickItem* find(QmlFixture& view, const QString& name)
{
    return findAll(view.root(), name).value(0);
}

// The view as it is now, for people to look at.
void keepPicture(QmlFixture& view, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZARN_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    // The panel's dark body, which the views draw on.
    view.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f));
    QVERIFY(view.window().grabWindow().save(folder + QStringLiteral("/todo-") + name + QStringLiteral(".png")));
}

QPoint centerOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

class TestTodoViews : public QObject {
    Q_OBJECT
private slots:
    void cardFaces_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("tileSize");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("hint");
        const int large = int(TileSize::Large), small = int(TileSize::Small);
        QTest::newRow("five open, large") << 5 << 0 << large << QStringList{"T1", "T2", "T3"} << "+2" << "";
        QTest::newRow("five open, small") << 5 << 0 << small << QStringList{"T1"} << "5" << "";
        QTest::newRow("three open, large") << 3 << 0 << large << QStringList{"T1", "T2", "T3"} << "" << "";
        QTest::newRow("all done, large") << 0 << 2 << large << QStringList{} << "" << "Tout est fait";
        QTest::newRow("all done, small") << 0 << 2 << small << QStringList{} << "" << "Tout est fait";
        QTest::newRow("empty, large") << 0 << 0 << large << QStringList{} << "" << "Ajouter une première tâche";
        QTest::newRow("empty, small") << 0 << 0 << small << QStringList{} << "" << "Ajouter une tâche";
        // Outside a slot the card draws its small face.
        QTest::newRow("no tile size") << 2 << 0 << -1 << QStringList{"T1"} << "2" << "";
    }
    void cardFaces()
    {
        QFETCH(int, open);
        QFETCH(int, done);
        QFETCH(int, tileSize);
        QFETCH(QStringList, titles);
        QFETCH(QString, badge);
        QFETCH(QString, hint);
        Todo t;
        for (int i = 1; i <= done; ++i) {
            t.store.toggleTask(t.add(QStringLiteral("D%1").arg(i)));
            t.settle(TodoStore::kBeat);
        }
        for (int i = 1; i <= open; ++i)
            t.add(QStringLiteral("T%1").arg(i));

        QmlFixture card(t.module.cardView(), moduleProperty(t.module));
        QVERIFY2(card.isReady(), card.errors());
        card.root()->setWidth(tileSize == int(TileSize::Large) ? 300 : 160);
        card.root()->setProperty("tileSize", tileSize);
        card.window().resize(int(card.root()->width()), tileSize == int(TileSize::Large) ? 90 : 47);
        t.settle(1s);
        QTest::qWait(300); // the faces' cross-fade

        const bool isLarge = tileSize == int(TileSize::Large);
        QQuickItem* face = card.find(isLarge ? "largeFace" : "smallFace");
        QVERIFY(face->isVisible());
        // The other face is let go once faded.
        QVERIFY(!card.find(isLarge ? "smallFace" : "largeFace"));
        QCOMPARE(visibleTexts(face, "cardTitle"), titles);
        if (open == 5)
            keepPicture(card, isLarge ? "card-large" : "card-small");
        QStringList badges;
        for (QQuickItem* item : findAll(face, "cardBadge"))
            badges << item->property("text").toString();
        QCOMPARE(badges.value(0), badge);
        if (hint.isEmpty()) {
            QVERIFY(!visibleChild(face, "doneHint") && !visibleChild(face, "addHint"));
        } else {
            QQuickItem* shown = visibleChild(face, hint == "Tout est fait" ? "doneHint" : "addHint");
            QVERIFY(shown);
            const QString text = hint == "Tout est fait" ? shown->property("text").toString()
                                                         : shown->property("longText").toString();
            QCOMPARE(text, hint);
        }
    }

    // A check shows at once; after the store's beat the row leaves and the fourth task comes in.
    void checkOffFromTheCard()
    {
        Todo t;
        for (const char* title : {"Un", "Deux", "Trois", "Quatre"})
            t.add(title);
        QmlFixture card(t.module.cardView(), moduleProperty(t.module));
        QVERIFY2(card.isReady(), card.errors());
        card.root()->setWidth(300);
        card.root()->setProperty("tileSize", int(TileSize::Large));
        card.window().resize(300, 100);
        QTest::qWait(300);
        QQuickItem* large = card.find("largeFace");
        QCOMPARE(visibleTexts(large, "cardTitle"), (QStringList{"Un", "Deux", "Trois"}));

        QQuickItem* check = findAll(large, "checkPress").value(0);
        QVERIFY(check);
        QTest::mouseClick(&card.window(), Qt::LeftButton, {}, centerOf(check));
        QCOMPARE(t.store.pendingCompletions().size(), 1);
        // The title dims to the secondary ink at once.
        QCOMPARE(qRound(findAll(large, "cardTitle").value(0)->property("color").value<QColor>().alphaF() * 100), 45);

        t.settle(TodoStore::kBeat);
        // The rows' transitions run on the scene's animation timer, not the store's clock.
        QTRY_COMPARE(visibleTexts(large, "cardTitle"), (QStringList{"Deux", "Trois", "Quatre"}));
        QCOMPARE(t.module.largeBadge(), QString());
    }

    // The day-step clock turns tomorrow into today at midnight, with no other change.
    void midnightRenewsTheDueTags()
    {
        // The views' clock wakes at the system's midnight: the store counts days in the same zone.
        const QTimeZone zone = QTimeZone::systemTimeZone();
        Todo t(TodoCalendar{zone, Qt::Monday});
        t.clock.setWallTime(QDateTime(QDate(2026, 3, 11), QTime(23, 59, 30), zone));
        const QUuid id = t.add("Rendre le livre");
        t.store.setDue(id, TodoDay{2026, 3, 12});
        QmlFixture card(t.module.cardView(), moduleProperty(t.module));
        QVERIFY2(card.isReady(), card.errors());
        card.root()->setWidth(300);
        card.root()->setProperty("tileSize", int(TileSize::Large));
        QTest::qWait(300); // the faces' cross-fade
        QCOMPARE(visibleTexts(card.root(), "dueText"), QStringList{"Demain"});
        t.settle(31s);
        QCOMPARE(visibleTexts(card.root(), "dueText"), QStringList{"Aujourd'hui"});
    }
    // The composer adds one task per line and keeps the keyboard; a click on a title opens the
    // editor with the title focused, a click into the note keeps it open, Escape lets go.
    void composerAndEditor()
    {
        Todo t;
        QmlFixture view(t.module.pageView(), moduleProperty(t.module));
        QVERIFY2(view.isReady(), view.errors());
        view.window().resize(520, 320);
        view.root()->setSize(QSizeF(520, 320));
        auto* page = view.root()->property("page").value<TodoPageController*>();
        QVERIFY(page);
        view.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view.window()));

        QQuickItem* composer = find(view, "composerField");
        QQuickItem* input = composer->findChild<QQuickItem*>("fieldInput");
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centerOf(input));
        t.settle();
        QCOMPARE(page->focusKind(), TodoFocusKind::Composer);
        input->setProperty("text", "Acheter du pain\nAppeler Léa");
        QTest::keyClick(&view.window(), Qt::Key_Return);
        t.settle();
        QCOMPARE(t.store.selectedList().tasks.size(), 2);
        QCOMPARE(input->property("text").toString(), QString());
        QCOMPARE(page->focusKind(), TodoFocusKind::Composer);
        QTest::qWait(400);

        QQuickItem* title = findAll(view.root(), "titleArea").value(0);
        QVERIFY(title);
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centerOf(title));
        t.settle();
        t.settle();
        QVERIFY(!page->editingIDText().isEmpty());
        QCOMPARE(page->focusKind(), TodoFocusKind::Title);
        QQuickItem* note = find(view, "noteField");
        QVERIFY(note);
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centerOf(note->findChild<QQuickItem*>("fieldInput")));
        t.settle();
        QCOMPARE(page->focusKind(), TodoFocusKind::Note);
        QVERIFY(!page->editingIDText().isEmpty());
        QTest::qWait(300);
        keepPicture(view, "page-editor");
        QTest::keyClick(&view.window(), Qt::Key_Escape);
        t.settle();
        QCOMPARE(page->focusKind(), TodoFocusKind::None);
    }

    // The menu opens by its row and closes on a click outside; Return in the confirmation deletes.
    void listMenuAndConfirmation()
    {
        Todo t;
        t.store.addList("Courses");
        t.add("Lait");
        QmlFixture view(t.module.pageView(), moduleProperty(t.module));
        QVERIFY2(view.isReady(), view.errors());
        view.window().resize(520, 320);
        view.root()->setSize(QSizeF(520, 320));
        auto* page = view.root()->property("page").value<TodoPageController*>();
        view.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view.window()));

        QList<QQuickItem*> buttons = findAll(view.root(), "listMenuButton");
        QCOMPARE(buttons.size(), 2);
        QQuickItem* button = buttons[1];
        QTest::mouseMove(&view.window(), centerOf(button));
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centerOf(button));
        QVERIFY(!page->menuListIDText().isEmpty());
        QQuickItem* menu = find(view, "listMenu");
        QTRY_VERIFY(menu->isVisible());
        const QPointF anchor = button->mapToScene(QPointF(0, button->height()));
        QCOMPARE(menu->mapToScene(QPointF(0, 0)), QPointF(std::max(0.0, anchor.x() - 6), anchor.y() + 4));
        QCOMPARE(menu->height(), 59.0);
        keepPicture(view, "page-menu");

        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(400, 250));
        QVERIFY(page->menuListIDText().isEmpty());

        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centerOf(button));
        QTRY_VERIFY(find(view, "menuDelete")->isVisible());
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centerOf(find(view, "menuDelete")));
        t.settle();
        QVERIFY(page->isConfirming());
        QCOMPARE(find(view, "confirmMessage")->property("text").toString(), "Elle contient 1 tâche.");
        QTest::keyClick(&view.window(), Qt::Key_Return);
        t.settle();
        QCOMPARE(t.store.document().lists.size(), 1);
        QVERIFY(!page->isConfirming());
    }

    // The lines under the list about the file: loading (no empty state yet), a copy set aside,
    // and a write that failed, each drawn under the list and dismissed or gone when over.
    void fileNotices()
    {
        TodoFolder folder;
        folder.write("damaged");
        auto files = std::make_shared<TodoTestFiles>();
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        files->beforeRead = [released](const QString&) { released.wait(); };
        ManualClock clock;
        clock.setWallTime(QDateTime(QDate(2026, 3, 11), QTime(10, 0), QTimeZone("Europe/Paris")));
        ViewEnvironment::instance().setClock(&clock);
        TodoSaveQueue queue;
        TodoModule module(std::make_unique<TodoStore>(clock, TodoPersistence(folder.file, files, folder.fallback),
                                                      [] { return kParis; }, &queue),
                          clock);
        TodoStore& store = module.store();
        QmlFixture view(module.pageView(), moduleProperty(module));
        QVERIFY2(view.isReady(), view.errors());
        view.window().resize(520, 320);
        view.root()->setSize(QSizeF(520, 320));

        QVERIFY(visibleChild(view.root(), "loadingNotice"));
        QVERIFY(!visibleChild(view.root(), "emptyState"));
        keepPicture(view, "page-loading");
        release.set_value();
        QTRY_VERIFY(store.isLoaded());
        QVERIFY(!visibleChild(view.root(), "loadingNotice"));
        QVERIFY(visibleChild(view.root(), "emptyState"));

        // The damaged file went aside: the line names its copy.
        QVERIFY(visibleChild(view.root(), "keptCopyNotice"));
        const QString copy = store.keptCopies().value(0);
        QVERIFY(copy.contains(QStringLiteral("todo-illisible-")));
        QVERIFY(findAll(view.root(), "keptCopyText").value(0)->property("text").toString().contains(copy));

        files->failWrite = true;
        store.addTasks(QStringLiteral("kept in memory"));
        clock.advance(TodoStore::kSaveDelay);
        queue.drain();
        QTRY_VERIFY(visibleChild(view.root(), "saveProblem"));
        QVERIFY(findAll(view.root(), "saveProblemText").value(0)->property("text").toString().contains("injected write failure"));
        QTest::qWait(100);
        keepPicture(view, "page-not-saved");
        // The notices sit under the lines, not over them.
        QQuickItem* lines = find(view, "lines");
        QQuickItem* notices = find(view, "notices");
        QVERIFY(lines->mapToScene(QPointF(0, lines->height())).y() <= notices->mapToScene(QPointF(0, 0)).y());

        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centerOf(visibleChild(view.root(), "dismissKeptCopy")));
        QTRY_VERIFY(!visibleChild(view.root(), "keptCopyNotice"));
        files->failWrite = false;
        clock.advance(TodoStore::kRetryDelay);
        queue.drain();
        QTRY_VERIFY(!visibleChild(view.root(), "saveProblem"));
        ViewEnvironment::instance().setClock(nullptr);
    }

    // The toast expires 5 s after it appeared, and a new undo starts its 5 s over.
    void undoToastExpiry()
    {
        Todo t;
        const QUuid a = t.add("A"), b = t.add("B");
        QmlFixture view(t.module.pageView(), moduleProperty(t.module));
        QVERIFY2(view.isReady(), view.errors());
        auto* page = view.root()->property("page").value<TodoPageController*>();
        page->deleteTask(a);
        t.settle();
        QTRY_VERIFY(find(view, "toastMessage"));
        QCOMPARE(find(view, "toastMessage")->property("text").toString(), "Tâche supprimée");
        view.window().resize(520, 320);
        view.root()->setSize(QSizeF(520, 320));
        QTest::qWait(300);
        keepPicture(view, "page-toast");
        t.settle(3s);
        page->deleteTask(b);
        t.settle(3s);
        QVERIFY(t.store.canUndo());
        t.settle(2s);
        QVERIFY(!t.store.canUndo());
    }

    // A 40-point drag moves a task down; keys work on the selection through the key catcher.
    void dragAndKeys()
    {
        Todo t;
        for (const char* title : {"Un", "Deux", "Trois"})
            t.add(title);
        QmlFixture view(t.module.pageView(), moduleProperty(t.module));
        QVERIFY2(view.isReady(), view.errors());
        view.window().resize(520, 320);
        view.root()->setSize(QSizeF(520, 320));
        auto* page = view.root()->property("page").value<TodoPageController*>();
        view.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view.window()));
        QTest::qWait(400);

        QQuickItem* first = findAll(view.root(), "rowArea").value(0);
        const QPoint start = first->mapToScene(QPointF(first->width() - 80, 15)).toPoint();
        QTest::mousePress(&view.window(), Qt::LeftButton, {}, start);
        for (int dy = 5; dy <= 40; dy += 5)
            QTest::mouseMove(&view.window(), start + QPoint(0, dy));
        QTest::mouseRelease(&view.window(), Qt::LeftButton, {}, start + QPoint(0, 40));
        t.settle();
        QStringList open;
        for (const TodoTask& task : t.store.selectedList().openTasks())
            open << task.title;
        QCOMPARE(open, (QStringList{"Deux", "Un", "Trois"}));

        QQuickItem* row = findAll(view.root(), "rowArea").value(0);
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() - 80, 15)).toPoint());
        t.settle();
        QCOMPARE(page->focusKind(), TodoFocusKind::Rows);
        QVERIFY(find(view, "keyCatcher")->hasActiveFocus());
        const QString selected = page->selectedIDText();
        QTest::keyClick(&view.window(), Qt::Key_Down);
        QVERIFY(page->selectedIDText() != selected);
        QTest::keyClick(&view.window(), Qt::Key_Space);
        QCOMPARE(t.store.pendingCompletions().size(), 1);
        QTest::keyClick(&view.window(), Qt::Key_Delete);
        t.settle();
        QCOMPARE(t.store.selectedList().tasks.size(), 2);
        QVERIFY(!page->selectedIDText().isEmpty());
    }
    // The check mark draws itself after a short pause; the strike follows; an off star shows only
    // on an active row.
    void controls()
    {
        QmlFixture view(QByteArray("import QtQuick\nimport Zarn.Todo\nItem {\n"
                                   "  width: 200; height: 40\n"
                                   "  property alias box: box; property alias strike: strike; property alias star: star\n"
                                   "  TodoCheckbox { id: box; size: 16 }\n"
                                   "  TodoStrike { id: strike; x: 30; width: 100; height: 16 }\n"
                                   "  TodoStarButton { id: star; x: 150 }\n"
                                   "}\n"));
        QVERIFY2(view.isReady(), view.errors());
        QObject* box = view.root()->property("box").value<QObject*>();
        QObject* strike = view.root()->property("strike").value<QObject*>();
        QObject* star = view.root()->property("star").value<QObject*>();
        QCOMPARE(box->property("drawn").toReal(), 0.0);
        box->setProperty("isChecked", true);
        strike->setProperty("isOn", true);
        QTest::qWait(40);
        // Still in the pause before drawing.
        QCOMPARE(box->property("drawn").toReal(), 0.0);
        QCOMPARE(strike->property("drawn").toReal(), 0.0);
        QTRY_COMPARE(box->property("drawn").toReal(), 1.0);
        QTRY_COMPARE(strike->property("drawn").toReal(), 1.0);

        QCOMPARE(qobject_cast<QQuickItem*>(star)->opacity(), 0.0);
        star->setProperty("isRowHovered", true);
        QCOMPARE(qobject_cast<QQuickItem*>(star)->opacity(), 1.0);
        star->setProperty("isRowHovered", false);
        star->setProperty("isOn", true);
        QCOMPARE(qobject_cast<QQuickItem*>(star)->opacity(), 1.0);
    }

    // In a narrow row the quick due chips fall back to two lines.
    void dueChipsWrap()
    {
        Todo t;
        t.add("Une tâche au titre assez long");
        QmlFixture view(t.module.pageView(), moduleProperty(t.module));
        QVERIFY2(view.isReady(), view.errors());
        auto* page = view.root()->property("page").value<TodoPageController*>();
        const QString id = page->lines()->data(page->lines()->index(0), TodoLinesModel::TaskIdRole).toString();
        for (const auto& [width, wraps] : {std::pair(720, false), std::pair(330, true)}) {
            view.window().resize(width, 320);
            view.root()->setSize(QSizeF(width, 320));
            page->beginEditing(QUuid::fromString(id));
            t.settle();
            QQuickItem* choices = nullptr;
            QTRY_VERIFY((choices = find(view, "dueChoices")));
            QTRY_COMPARE(choices->property("wraps").toBool(), wraps);
            page->clearFocus();
            t.settle(1s);
        }
    }
};

QTEST_MAIN(TestTodoViews)
#include "tst_todoviews.moc"
