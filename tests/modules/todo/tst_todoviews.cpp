#include "TodoTestFiles.h"
#include "modules/todo/TodoModule.h"
#include "modules/todo/TodoSaveQueue.h"
#include "modules/todo/TodoStore.h"
#include "platform/Clock.h"
#include "registry/ModuleDescriptor.h"
#include "support/AppDriving.h"
#include "support/QmlFixture.h"
#include "support/Screenshots.h"
#include "ui/ViewEnvironment.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <future>
#include <memory>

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
    const QString folder = screenshotFolder();
    // The panel's dark body, which the views draw on.
    view.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f));
    QVERIFY(view.window().grabWindow().save(folder + QStringLiteral("/todo-") + name + QStringLiteral(".png")));
}

QPoint centerOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The page over the module at the size a panel gives it, with `tasks` tasks "Tâche 1"….
std::unique_ptr<QmlFixture> openPage(Todo& t, int tasks)
{
    for (int i = 1; i <= tasks; ++i)
        t.add(QStringLiteral("Tâche %1").arg(i));
    auto view = std::make_unique<QmlFixture>(t.module.pageView(), moduleProperty(t.module));
    if (view->isReady()) {
        view->window().resize(520, 320);
        view->root()->setSize(QSizeF(520, 320));
    }
    return view;
}

// A press at `start` carried `dy` points down in steps of 5 and let go there, as a hand drags.
void dragDown(QQuickWindow& window, QPoint start, int dy)
{
    QTest::mousePress(&window, Qt::LeftButton, {}, start);
    for (int step = 5; step <= dy; step += 5)
        QTest::mouseMove(&window, start + QPoint(0, step));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, start + QPoint(0, dy));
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
        // The hint as "text|short text|symbol" (the shorter text only where it shortens).
        QTest::newRow("all done, large") << 0 << 2 << large << QStringList{} << "" << "Tout est fait||checkmark.circle";
        QTest::newRow("all done, small") << 0 << 2 << small << QStringList{} << "" << "Tout est fait||checkmark.circle";
        QTest::newRow("empty, large") << 0 << 0 << large << QStringList{} << ""
                                      << "Ajouter une première tâche|Ajouter une tâche|plus.circle";
        QTest::newRow("empty, small") << 0 << 0 << small << QStringList{} << "" << "Ajouter une tâche|Ajouter|plus.circle";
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
        // The other face is let go once faded (later on a busy machine).
        QTRY_VERIFY(!card.find(isLarge ? "smallFace" : "largeFace"));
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
            const bool done = hint.startsWith(u"Tout est fait");
            QQuickItem* shown = visibleChild(face, done ? "doneHint" : "addHint");
            QVERIFY(shown);
            const QString text = done ? shown->property("text").toString() + u'|'
                                      : shown->property("longText").toString() + u'|'
                                            + shown->property("shortText").toString();
            QCOMPARE(text + u'|' + shown->property("symbol").toString(), hint);
        }
    }

    // The end of a card row as drawn: a due day wins over the star, a checked row shows neither
    // and offers to undo its check, except on the small face, which keeps the open task's label
    // while the completion waits.
    void cardRowEnds()
    {
        Todo t;
        const QUuid both = t.add("Échéance et étoile");
        const QUuid starred = t.add("Étoile");
        const QUuid checked = t.add("Cochée");
        t.store.setDue(both, TodoDay{2026, 3, 12});
        t.store.toggleImportant(both);
        t.store.toggleImportant(starred);
        t.store.setDue(checked, TodoDay{2026, 3, 12});
        t.store.toggleImportant(checked);
        t.store.toggleTask(checked); // its completion waits for the store's beat

        // Each drawn row by its title: whether its due tag and star show, and its check's label.
        const auto ends = [](QQuickItem* face) {
            QMap<QString, QString> rows;
            for (QQuickItem* title : findAll(face, "cardTitle")) {
                if (!title->isVisible())
                    continue;
                QQuickItem* row = title->parentItem();
                const QQuickItem* due = findAll(row, "cardDue").value(0);
                const QQuickItem* star = findAll(row, "cardStar").value(0);
                rows.insert(title->property("text").toString(),
                            QStringLiteral("%1|%2|%3")
                                .arg(due && due->isVisible() ? "due" : "-", star && star->isVisible() ? "star" : "-",
                                     findAll(row, "cardCheck").value(0)->property("label").toString()));
            }
            return rows;
        };
        QmlFixture card(t.module.cardView(), moduleProperty(t.module));
        QVERIFY2(card.isReady(), card.errors());
        card.root()->setWidth(300);
        card.root()->setProperty("tileSize", int(TileSize::Large));
        card.window().resize(300, 90);
        QTest::qWait(300); // the faces' cross-fade
        const QMap<QString, QString> large = ends(card.find("largeFace"));
        QCOMPARE(large.value("Échéance et étoile"), QStringLiteral("due|-|Marquer comme faite"));
        QCOMPARE(large.value("Étoile"), QStringLiteral("-|star|Marquer comme faite"));
        QCOMPARE(large.value("Cochée"), QStringLiteral("-|-|Marquer comme à faire"));

        t.store.moveTask(checked, 0);
        card.root()->setProperty("tileSize", int(TileSize::Small));
        card.root()->setWidth(160);
        QTest::qWait(300);
        const QMap<QString, QString> small = ends(card.find("smallFace"));
        QCOMPARE(small.keys(), QStringList{"Cochée"});
        QCOMPARE(small.value("Cochée"), QStringLiteral("-|-|Marquer comme faite"));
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
        // The list lays its rows out again for the opened editor only as it makes its next frame.
        // Until then the next row still lies where the note field will be drawn, and a click there
        // selects that row, as it would for a user clicking what is on the screen: a loaded machine
        // held that frame back past the two settles in about half the runs.
        QVERIFY(valueAtRest([&view] {
                    QList<qreal> places;
                    for (QQuickItem* row : findAll(view.root(), "rowTitle"))
                        places << row->mapToScene(QPointF()).y();
                    return places;
                }).rested);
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

    // A paste into the composer makes one task per line: 3,000 lines used to stop at Qt's 32,767
    // characters, 1,881 tasks and the last one half a line, without a word. One too long for the
    // field keeps its whole lines and says how many.
    void aLongPasteIsTakenWholeOrSaysHowMuch_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("maximumLength");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<QString>("notice");
        QTest::newRow("3,000 lines") << 3000 << -1 << 3000 << QString();
        // Six lines of 14 characters and their breaks are 90: the seventh is cut at 100.
        QTest::newRow("cut in the seventh line") << 10 << 100 << 6 << QStringLiteral("Collage trop long : 6 lignes gardées");
        QTest::newRow("cut in the first line") << 3 << 10 << 0 << QStringLiteral("Collage trop long : 0 lignes gardées");
    }

    void aLongPasteIsTakenWholeOrSaysHowMuch()
    {
        QFETCH(int, lines);
        QFETCH(int, maximumLength);
        QFETCH(int, tasks);
        QFETCH(QString, notice);
        Todo t;
        QmlFixture view(t.module.pageView(), moduleProperty(t.module));
        QVERIFY2(view.isReady(), view.errors());
        view.window().resize(520, 320);
        view.root()->setSize(QSizeF(520, 320));
        view.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view.window()));
        QQuickItem* composer = find(view, "composerField");
        if (maximumLength > 0)
            composer->setProperty("maximumLength", maximumLength);
        QQuickItem* input = composer->findChild<QQuickItem*>("fieldInput");
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centerOf(input));
        t.settle();

        QStringList pasted;
        for (int line = 1; line <= lines; ++line)
            pasted << QStringLiteral("Ligne collée %1").arg(line);
        QGuiApplication::clipboard()->setText(pasted.join(u'\n'));
        QTest::keySequence(&view.window(), QKeySequence::Paste);
        t.settle();
        QQuickItem* cut = find(view, "cutPasteNotice");
        QCOMPARE(cut->isVisible() ? cut->property("text").toString() : QString(), notice);
        if (!notice.isEmpty())
            keepPicture(view, "composer-paste-cut");
        QTest::keyClick(&view.window(), Qt::Key_Return);
        t.settle();
        const QList<TodoTask>& added = t.store.selectedList().tasks;
        QCOMPARE(added.size(), qsizetype(tasks));
        if (tasks > 0)
            QCOMPARE(added.last().title, pasted.at(tasks - 1));
        // Nothing to add keeps the text; otherwise the notice goes with it.
        QCOMPARE(cut->isVisible(), tasks == 0 && !notice.isEmpty());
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
        TodoModule module(std::make_unique<TodoStore>(clock, TodoPersistence(folder.file, files, QStringList{folder.fallback}),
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

        // The card, beside the page, said nothing while the saves failed.
        QmlFixture card(module.cardView(), moduleProperty(module));
        QVERIFY2(card.isReady(), card.errors());
        card.window().resize(160, 47);
        card.root()->setSize(QSizeF(160, 47));
        QVERIFY(!visibleChild(card.root(), "cardUnsaved"));

        files->failWrite = true;
        store.addTasks(QStringLiteral("kept in memory"));
        clock.advance(TodoStore::kSaveDelay);
        queue.drain();
        QTRY_VERIFY(visibleChild(view.root(), "saveProblem"));
        QTRY_VERIFY(visibleChild(card.root(), "cardUnsaved"));
        keepPicture(card, "card-not-saved");
        // The cause in the page's language, not the system's English.
        const QString problem = findAll(view.root(), "saveProblemText").value(0)->property("text").toString();
        QVERIFY2(problem.contains(QStringLiteral("le disque est plein")) && !problem.contains(QStringLiteral("space")),
                 qPrintable(problem));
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
        QTRY_VERIFY(!visibleChild(card.root(), "cardUnsaved"));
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
        dragDown(view.window(), first->mapToScene(QPointF(first->width() - 80, 15)).toPoint(), 40);
        t.settle();
        QStringList open;
        for (const TodoTask& task : t.store.selectedList().openTasks())
            open << task.title;
        QCOMPARE(open, (QStringList{"Deux", "Un", "Trois"}));
        // The release ended a drag, not a click: the dropped row stayed unselected.
        QVERIFY(page->selectedIDText().isEmpty());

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
    // The whole row is the drag's handle, its title too, where a drag used to scroll the list; a
    // click on the title still edits. The dropped row is neither selected nor edited.
    void dragsFromTheTitle()
    {
        Todo t;
        const auto fixture = openPage(t, 14);
        QmlFixture& view = *fixture;
        QVERIFY2(view.isReady(), view.errors());
        auto* page = view.root()->property("page").value<TodoPageController*>();
        QTest::qWait(400);
        QQuickItem* lines = find(view, "lines");
        QVERIFY(lines->property("contentHeight").toReal() > lines->height()); // it could scroll

        dragDown(view.window(), centerOf(findAll(view.root(), "titleArea").value(0)), 40);
        t.settle();
        const QList<TodoTask> open = t.store.selectedList().openTasks();
        QCOMPARE(open.value(0).title, QStringLiteral("Tâche 2"));
        QCOMPARE(open.value(1).title, QStringLiteral("Tâche 1"));
        QVERIFY(lines->property("atYBeginning").toBool());
        QVERIFY(page->selectedIDText().isEmpty());
        QVERIFY(page->editingIDText().isEmpty());

        QTest::qWait(400); // the rows settle
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centerOf(findAll(view.root(), "titleArea").value(0)));
        t.settle();
        QVERIFY(!page->editingIDText().isEmpty());
    }

    // Scrolled lines stay in their area: the composer band above them looks the same whatever the
    // scroll (the software renderer has no mask to cut them). A line half scrolled out used to draw
    // its upper half over the band.
    void scrolledLinesStayUnderTheComposer()
    {
        Todo t;
        const auto fixture = openPage(t, 20);
        QmlFixture& view = *fixture;
        QVERIFY2(view.isReady(), view.errors());
        view.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f));
        QTest::qWait(400);
        // From the top of the composer to the top of the lines' area.
        QQuickItem* composer = find(view, "composer");
        QQuickItem* content = find(view, "listContent");
        const QPointF top = composer->mapToScene(QPointF(0, 0));
        const QRect band = QRectF(top, QSizeF(composer->width(), content->mapToScene(QPointF(0, 0)).y() - top.y())).toRect();
        QVERIFY(band.height() > 20);
        const QImage atTop = view.window().grabWindow().copy(band);

        QQuickItem* lines = find(view, "lines");
        lines->setProperty("contentY", lines->property("contentY").toReal() + 16);
        QTest::qWait(100);
        keepPicture(view, "page-scrolled");
        QCOMPARE(view.window().grabWindow().copy(band), atTop);
    }

    // Scrolling to a task animates from where the list was; another list's content starts at the
    // top and fades in; a list added to the sidebar fades in.
    void scrollAndSwitchAnimate()
    {
        Todo t;
        const auto fixture = openPage(t, 20);
        QmlFixture& view = *fixture;
        QVERIFY2(view.isReady(), view.errors());
        view.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view.window()));
        QTest::qWait(400);
        QQuickItem* lines = find(view, "lines");

        // The composer adds the task at the end and scrolls to it.
        QQuickItem* input = find(view, "composerField")->findChild<QQuickItem*>("fieldInput");
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centerOf(input));
        input->setProperty("text", "Dernière");
        const qreal top = lines->property("contentY").toReal();
        QTest::keyClick(&view.window(), Qt::Key_Return);
        t.settle();
        // Under way, not there at once.
        QObject* scroll = view.root()->findChild<QObject*>("scrollAnimation");
        QVERIFY(scroll);
        QVERIFY(lines->property("contentY").toReal() < top + 50);
        QTRY_VERIFY(!scroll->property("running").toBool());
        QVERIFY(lines->property("contentY").toReal() > top + 200);

        const QUuid first = t.store.selectedList().id;
        const QUuid other = *t.store.addList(QStringLiteral("Courses"));
        t.settle();
        const auto added = [&] {
            for (QQuickItem* row : findAll(view.root(), "listRow")) {
                if (findAll(row, "listName").value(0)->property("text").toString() == u"Courses")
                    return row;
            }
            return static_cast<QQuickItem*>(nullptr);
        };
        QVERIFY(added());
        QVERIFY(added()->opacity() < 1);
        QTRY_COMPARE(added()->opacity(), 1.0);

        QQuickItem* content = find(view, "listContent");
        t.store.selectList(first);
        t.settle();
        QTRY_COMPARE(content->opacity(), 1.0);
        t.store.selectList(other);
        t.settle();
        QVERIFY(content->opacity() < 1);
        QTRY_COMPARE(content->opacity(), 1.0);
        t.store.selectList(first);
        t.settle();
        QTRY_COMPARE(content->opacity(), 1.0);
        QVERIFY(lines->property("atYBeginning").toBool());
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
