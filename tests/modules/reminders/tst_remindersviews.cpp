/*
 * Loads the reminders page and card in a window over scripted task lists and a clock the tests
 * move, then checks both what is shown and what reaches the lists. A World holds the store, the
 * module on top of it and a record of the editing holds asked for; page() loads the page over that
 * module. The tests find items by object name, click or type in the window and read properties
 * back. With World(true) the reads and writes run at once; with World(false) they wait in
 * world.offload until a test runs them. The page's own activity starts the first read, so the
 * lists are scripted before page() is called. Each view is declared after its World, so it is
 * destroyed before the module it shows.
 */
#include "modules/reminders/RemindersModule.h"
#include "RemindersWorld.h"
#include "support/AppDriving.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <algorithm>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Reminders/RemindersDetail.qml"));
const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Reminders/RemindersCard.qml"));

// isVisible() already takes the parents into account, but opacity() gives only the item's own
// value, and an item at opacity 0 still reports itself visible. Hence the walk up: a face inside a
// fully faded parent counts as hidden, while one partway through a fade counts as shown. Being
// scrolled or clipped out of sight is not looked at.
bool isShown(const QQuickItem* item)
{
    for (const QQuickItem* up = item; up; up = up->parentItem()) {
        if (!up->isVisible() || up->opacity() == 0)
            return false;
    }
    // A null item skips the loop and gives false, so a lookup that found nothing can be passed
    // straight in and reads as hidden.
    return item != nullptr;
}

// The shown items with this name, top to bottom.
QList<QQuickItem*> shownTopDown(QmlFixture& view, const char* name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : itemsOf(view.window())) {
        if (item->objectName() == QLatin1String(name) && isShown(item))
            found.append(item);
    }
    // Rows have different parents, so their own y values can't be compared; scene positions can.
    // The stable sort keeps items at the same height in the order itemsOf gave them.
    std::stable_sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return found;
}

// The first item of the window with this name, shown or not (list rows live outside the root's
// children).
QQuickItem* anyItem(QmlFixture& view, const char* name)
{
    for (QQuickItem* item : itemsOf(view.window())) {
        if (item->objectName() == QLatin1String(name))
            return item;
    }
    return nullptr;
}

// The topmost shown match, or null when none is shown.
QQuickItem* shown(QmlFixture& view, const char* name)
{
    const QList<QQuickItem*> found = shownTopDown(view, name);
    return found.isEmpty() ? nullptr : found.first();
}

// The "<hidden>" marker keeps an item that is not shown apart from one that is shown with an empty
// text; the rows of faces_data expect it by that name.
QString textOf(QmlFixture& view, const char* name)
{
    QQuickItem* item = shown(view, name);
    return item ? item->property("text").toString() : QStringLiteral("<hidden>");
}

// In scene coordinates, which are the window coordinates QTest::mouseClick expects: an item 20
// wide whose left edge is at x 100 gives x 110.
QPoint centreIn(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The module over the scripted store, recording the editing hold it asks for.
struct World : RemindersWorld {
    // Works on the store and clock of the base class, which are built before it and destroyed
    // after it.
    std::unique_ptr<RemindersModule> module;
    // The on and off requests made with the WhileFocused hold, oldest first; requests with another
    // hold are left out.
    QList<bool> editing;
    explicit World(bool runsAtOnce = true) : RemindersWorld(runsAtOnce), module(std::make_unique<RemindersModule>(*store, clock))
    {
        // The handler captures this, so a World has to stay where it was built for as long as its
        // module can call back.
        module->panelEditing.handler = [this](bool on, PanelEditingHold hold) {
            if (hold == PanelEditingHold::WhileFocused)
                editing << on;
        };
    }
    // Returns the view even when loading failed, so that the caller can print errors(); the size
    // is set only once there is a root to set it on. The caller must let go of the view before the
    // World.
    std::unique_ptr<QmlFixture> page()
    {
        auto view = std::make_unique<QmlFixture>(kPage, QVariantMap{{"module", QVariant::fromValue(module.get())}});
        if (view->isReady())
            view->root()->setSize({360, 600});
        return view;
    }
};

} // namespace

class TestRemindersViews : public QObject {
    Q_OBJECT

private slots:
    // The expected texts hold French dates such as "8 mars", which must not depend on the locale
    // of the machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void faces_data()
    {
        QTest::addColumn<int>("status"); // -1: not checked yet
        // How many of the two scripted reminders the lists hold, from 0 to 2.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<bool>("settings");
        QTest::addColumn<bool>("allow");
        const QString none = QStringLiteral("Zarn+ n'a pas accès à vos rappels.");
        const QString why = QStringLiteral("Ils sont lus pour être affichés ici, et nulle part ailleurs.");
        QTest::newRow("not checked yet") << -1 << 2 << "accessFace" << none << why << false << true;
        QTest::newRow("refused") << int(AccessStatus::Denied) << 2 << "accessFace" << none << why << true << true;
        // Adding is already granted here, so the page offers the way to the settings but no
        // "allow" button.
        QTest::newRow("write-only") << int(AccessStatus::WriteOnly) << 2 << "accessFace"
                                    << "Zarn+ ne peut qu'ajouter à vos rappels."
                                    << "Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour "
                                       "les voir ici."
                                    << true << false;
        // Neither button shows: the explanation is the reason given with the access answer, in
        // place of the usual sentence.
        QTest::newRow("no task lists here") << int(AccessStatus::Unavailable) << 2 << "accessFace" << none
                                            << "Aucune liste de rappels n'est accessible ici." << false << false;
        QTest::newRow("nothing to do") << int(AccessStatus::Authorized) << 0 << "emptyFace" << "<hidden>" << "<hidden>"
                                       << false << false;
        QTest::newRow("reminders") << int(AccessStatus::Authorized) << 2 << "listFace" << "<hidden>" << "<hidden>"
                                   << false << false;
    }
    void faces()
    {
        QFETCH(int, status);
        QFETCH(int, count);
        QFETCH(QString, face);
        QFETCH(QString, title);
        QFETCH(QString, explanation);
        QFETCH(bool, settings);
        QFETCH(bool, allow);
        // For status -1 the jobs are held and never run, so the access read stays pending and the
        // store remains unchecked. The other rows get their answer while the page loads.
        World world(status >= 0);
        world.lists.tasks = QList<SystemTask>{FakeTaskLists::task(QStringLiteral("l/a"), QStringLiteral("Appeler")),
                                              FakeTaskLists::task(QStringLiteral("l/b"), QStringLiteral("Banque"))}
                                .mid(0, count);
        if (status >= 0)
            world.lists.accessAnswer = {AccessStatus(status),
                                        status == int(AccessStatus::Unavailable) ? taskListsUnavailableReason() : QString()};
        auto view = world.page(); // its activity refreshes the store
        QVERIFY2(view->isReady(), view->errors());
        QCOMPARE(world.store->hasChecked(), status >= 0);
        // Exactly one face may show per row. No row names "unreachableFace", so this also checks
        // that it stays hidden whenever the lists can be read or access is missing.
        for (const char* each : {"accessFace", "emptyFace", "unreachableFace", "listFace"})
            QCOMPARE(isShown(view->find(QString::fromLatin1(each))), face == QLatin1String(each));
        QCOMPARE(textOf(*view, "accessTitle"), title);
        QCOMPARE(textOf(*view, "accessExplanation"), explanation);
        QCOMPARE(isShown(view->find("settingsButton")), settings);
        QCOMPARE(isShown(view->find("allowButton")), allow);
        const bool authorized = status == int(AccessStatus::Authorized);
        // New reminders can be typed only with full access; write-only access does not show the
        // field either.
        QCOMPARE(isShown(view->find("newReminderField")), authorized);
        if (settings)
            QCOMPARE(shown(*view, "settingsButton")->width(), 200.0);
        if (authorized && count == 0)
            QCOMPARE(textOf(*view, "emptyText"), QStringLiteral("Rien à faire. Profitez-en."));
    }

    void headersInOrderAndUpperCase()
    {
        World world;
        // Deliberately out of order, so the checks below pass only if the module sorts: 8 March is
        // overdue, 10 March is today, the undated one follows, and 14 March comes last.
        world.lists.tasks = {
            FakeTaskLists::task(QStringLiteral("l/later"), QStringLiteral("Vol"), march(14, 9)),
            FakeTaskLists::task(QStringLiteral("l/none"), QStringLiteral("Lire")),
            FakeTaskLists::task(QStringLiteral("l/today"), QStringLiteral("Appeler"), march(10, 9, 30)),
            FakeTaskLists::task(QStringLiteral("l/late"), QStringLiteral("Payer"), march(8, 0)),
        };
        // Checks the model's signals and indexes at each change from here on, and turns an
        // inconsistency into a test failure. It has to exist before the page's first read fills
        // the model.
        QAbstractItemModelTester tester(world.module->lines(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        const auto texts = [&](const char* name) {
            QStringList found;
            for (QQuickItem* item : shownTopDown(*view, name))
                found.append(item->property("text").toString());
            return found;
        };
        // The row items are created as the event loop runs, so the first comparison retries; once
        // the headers match, the titles and due texts are compared directly.
        QTRY_COMPARE(texts("sectionHeader"), (QStringList{"EN RETARD", "AUJOURD'HUI", "SANS DATE", "PLUS TARD"}));
        QCOMPARE(texts("reminderTitle"), (QStringList{"Payer", "Appeler", "Lire", "Vol"}));
        // Three texts for four rows, since "Lire" has no due date. "Payer", due at midnight, shows
        // its date without a time.
        QCOMPARE(texts("dueText"), (QStringList{"En retard · 8 mars", "Aujourd'hui · 09:30", "14 mars · 09:00"}));

        // A bucket that empties loses its header; the other rows stay the same views.
        QQuickItem* payer = shownTopDown(*view, "reminderRow").first();
        // Index 2 in shown order is "Lire". The two pointers are kept to prove later that these
        // rows were not rebuilt.
        QQuickItem* lire = shownTopDown(*view, "reminderRow").at(2);
        // Index 2 in the scripted order, not the shown one: this removes "Appeler", the only
        // reminder due today, so the "AUJOURD'HUI" header has to go and "Lire" moves from row 2 to
        // row 1.
        world.lists.tasks.removeAt(2);
        world.store->refresh();
        QTRY_COMPARE(texts("sectionHeader"), (QStringList{"EN RETARD", "SANS DATE", "PLUS TARD"}));
        QCOMPARE(shownTopDown(*view, "reminderRow").first(), payer);
        QCOMPARE(shownTopDown(*view, "reminderRow").at(1), lire);
    }

    void rowWithoutDueDateOrColour()
    {
        World world;
        SystemTask coloured = FakeTaskLists::task(QStringLiteral("l/b"), QStringLiteral("Banque"), march(12, 0));
        coloured.listColor = QColor(QStringLiteral("#3366cc"));
        world.lists.tasks = {FakeTaskLists::task(QStringLiteral("l/a"), QStringLiteral("Appeler")), coloured};
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        const QList<QQuickItem*> dots = shownTopDown(*view, "listDot");
        QCOMPARE(dots.size(), 2);
        // The undated "Appeler" comes before the later "Banque".
        QCOMPARE(dots.at(0)->property("color").value<QColor>(), QColor::fromRgbF(1, 1, 1, 0.3f));
        QCOMPARE(dots.at(1)->property("color").value<QColor>(), QColor(QStringLiteral("#3366cc")));
        // Two rows but one separator: only "Banque" has a due date to set apart.
        QCOMPARE(shownTopDown(*view, "dueSeparator").size(), 1);
        QCOMPARE(textOf(*view, "listName"), QStringLiteral("Rappels"));
    }

    void twoClicksCompleteOnce()
    {
        // Jobs are held, so pendingCount() can tell whether a completion has been sent to the
        // lists.
        World world(false);
        world.lists.tasks = {FakeTaskLists::task(QStringLiteral("l/a"), QStringLiteral("Appeler"))};
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        world.offload.runAll();
        QQuickItem* check = nullptr;
        // The row may not exist yet, so the lookup itself is repeated until it finds the button;
        // the inner parentheses make the assignment the tested value.
        QTRY_VERIFY((check = shown(*view, "checkButton")));
        QTest::mouseClick(&view->window(), Qt::LeftButton, {}, centreIn(check));
        // The title is struck through at once (the strike fades in).
        QVERIFY(anyItem(*view, "titleStrike") && anyItem(*view, "titleStrike")->isVisible());
        // A second click, however it reaches the row, checks nothing more.
        QTest::mouseClick(&view->window(), Qt::LeftButton, {}, centreIn(check));
        // Calls the row's own function, so the guard against a second check is tested even if the
        // button no longer takes clicks.
        QVERIFY(QMetaObject::invokeMethod(anyItem(*view, "reminderRow"), "check"));
        // The completion waits on the world's clock. At 250 ms the reminder is still there and
        // nothing is queued; at 260 ms, after the next advance, it is gone, so the delay ends
        // between the two.
        world.clock.advance(250ms);
        QCOMPARE(world.store->items().size(), 1);
        QCOMPARE(world.offload.pendingCount(), 0);
        world.clock.advance(10ms);
        QVERIFY(world.store->items().isEmpty());
        world.offload.runAll();
        // Leaves time for a second completion to come due, had the extra clicks started one; the
        // single identifier below shows that none did.
        world.clock.advance(1s);
        world.offload.runAll();
        QCOMPARE(world.lists.completedIDs, (QStringList{"l/a"}));
    }

    void completionOutlivesThePage()
    {
        World world;
        world.lists.tasks = {FakeTaskLists::task(QStringLiteral("l/a"), QStringLiteral("Appeler"))};
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        QQuickItem* check = nullptr;
        QTRY_VERIFY((check = shown(*view, "checkButton")));
        QTest::mouseClick(&view->window(), Qt::LeftButton, {}, centreIn(check));
        // The page goes while the completion is still waiting out its delay. The module and the
        // clock remain, so advancing past the delay must still send it.
        view.reset();
        world.clock.advance(260ms);
        QCOMPARE(world.lists.completedIDs, (QStringList{"l/a"}));
    }

    void quickAdd_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("savesFail");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QString>("left");
        QTest::newRow("text, trimmed") << "  Pain " << false << QStringList{"Pain"} << "";
        QTest::newRow("blanks stay") << "   " << false << QStringList() << "   ";
        // "added" lists what was sent, not what was saved, so the title appears there although the
        // save fails.
        QTest::newRow("a failed add keeps the draft") << "Pain" << true << QStringList{"Pain"} << "Pain";
    }
    void quickAdd()
    {
        QFETCH(QString, typed);
        QFETCH(bool, savesFail);
        QFETCH(QStringList, added);
        QFETCH(QString, left);
        World world;
        world.lists.savesFail = savesFail;
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        auto* input = view->find("reminderDraft");
        QVERIFY(input);
        // A click anywhere on the field's surface gives it the keyboard.
        QTest::mouseClick(&view->window(), Qt::LeftButton, {},
                          view->find("fieldBackground")->mapToScene({4, 4}).toPoint());
        QTRY_VERIFY(input->hasActiveFocus());
        for (const QChar letter : typed)
            QTest::keyClick(&view->window(), letter.toLatin1());
        // Any character brightens the "plus", blanks included.
        QTRY_VERIFY(view->find("plusSymbol")->property("color").value<QColor>().alphaF() > 0.9);
        QTest::keyClick(&view->window(), Qt::Key_Return);
        // No waiting is needed here, because this World runs the save during the key press itself.
        QCOMPARE(world.lists.addedTitles, added);
        QTRY_COMPARE(input->property("text").toString(), left);
        // The field keeps the keyboard after Return, so another reminder can be typed without a
        // click.
        QVERIFY(input->hasActiveFocus());
    }

    // Return pressed again while the draft is being saved adds nothing more: one reminder, and the
    // field empties once it is saved. (Each Return used to add the draft again.)
    void quickSecondReturnAddsOnce()
    {
        // With jobs held, the first save is still pending when the second and third Return arrive.
        World world(false);
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        auto* input = view->find("reminderDraft");
        QVERIFY(input);
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        for (const char letter : QByteArrayLiteral("Pain"))
            QTest::keyClick(&view->window(), letter);
        for (int press = 0; press < 3; ++press)
            QTest::keyClick(&view->window(), Qt::Key_Return);
        world.offload.runAll();
        QCOMPARE(world.lists.addedTitles, QStringList{"Pain"});
        // The module must stop counting itself as adding once the save ends, or the next draft
        // would be turned away like the repeated Returns.
        QVERIFY(!world.module->isAdding());
        QTRY_COMPARE(input->property("text").toString(), QString());

        // Done: the next draft goes in.
        for (const char letter : QByteArrayLiteral("Lait"))
            QTest::keyClick(&view->window(), letter);
        QTest::keyClick(&view->window(), Qt::Key_Return);
        world.offload.runAll();
        QTRY_COMPARE(world.lists.addedTitles, (QStringList{"Pain", "Lait"}));
    }

    // Lists that stopped answering were shown as "Rien à faire. Profitez-en.", and a draft that
    // could not be saved stayed in the field with no word of why.
    void unreachableListsSaySo()
    {
        World world;
        world.lists.tasks = {FakeTaskLists::task(QStringLiteral("l/a"), QStringLiteral("Appeler"))};
        // "l" is the part of "l/a" before the slash, that is, the list holding the only reminder.
        // Nothing has been read before, so the page has no earlier reminders to keep and shows the
        // unreachable face.
        world.lists.unreadLists = {QStringLiteral("l")};
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        view->root()->setSize({360, 300});
        QTRY_VERIFY(isShown(view->find("unreachableFace")));
        QVERIFY(!isShown(view->find("emptyFace")));
        QCOMPARE(textOf(*view, "unreachableTitle"), QStringLiteral("Les listes de rappels ne répondent pas."));
        QVERIFY(waitUntilStill(view->window()));
        QVERIFY(keepViewPicture(*view, QStringLiteral("reminders-unreachable.png")));

        // Back: the reminders show; then silent again: they stay, with a line saying why.
        world.lists.unreadLists.clear();
        // Refreshed by hand: the world's clock stands still in this test, so a timed retry would
        // not come due.
        world.store->refresh();
        QTRY_VERIFY(isShown(view->find("listFace")));
        QVERIFY(!isShown(view->find("listsProblem")));
        // The same silence as at the start, but "Appeler" has been read in between, so the list
        // stays and only a line of text is added.
        world.lists.unreadLists = {QStringLiteral("l")};
        world.store->refresh();
        QTRY_VERIFY(isShown(view->find("listsProblem")));
        QVERIFY(isShown(view->find("listFace")));
        QCOMPARE(textOf(*view, "listsProblem"),
                 QStringLiteral("Des listes de rappels ne répondent pas : leurs derniers rappels lus restent affichés."));

        // A draft the default list does not take stays, with why, until it is changed.
        world.lists.savesFail = true;
        auto* input = view->find("reminderDraft");
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        for (const char letter : QByteArrayLiteral("Pain"))
            QTest::keyClick(&view->window(), letter);
        QTest::keyClick(&view->window(), Qt::Key_Return);
        QTRY_VERIFY(isShown(view->find("addProblem")));
        QCOMPARE(input->property("text").toString(), QStringLiteral("Pain"));
        QCOMPARE(textOf(*view, "addProblem"),
                 QStringLiteral("Rappel non enregistré : la liste des nouveaux rappels ne répond pas."));
        QVERIFY(waitUntilStill(view->window()));
        QVERIFY(keepViewPicture(*view, QStringLiteral("reminders-kept-and-unsaved.png")));
        // The draft becomes "Pains". Any edit withdraws the message, since it spoke of the text
        // that was refused.
        QTest::keyClick(&view->window(), 's');
        QTRY_VERIFY(!isShown(view->find("addProblem")));
        // Saved at last: no word left.
        world.lists.savesFail = false;
        // Only saving works again; list "l" still can't be read. The add must succeed on its own,
        // without waiting for a successful read.
        QTest::keyClick(&view->window(), Qt::Key_Return);
        QTRY_COMPARE(input->property("text").toString(), QString());
        QCOMPARE(world.module->addProblem(), QString());
    }

    void focusHoldsThePanel()
    {
        World world;
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        auto* input = view->find("reminderDraft");
        input->forceActiveFocus();
        QTRY_COMPARE(world.editing, QList<bool>{true});
        // The focused field shows its border.
        QTRY_VERIFY(view->find("fieldBackground")->property("borderColor").value<QColor>().alphaF() > 0.1);
        input->setFocus(false);
        QTRY_COMPARE(world.editing, (QList<bool>{true, false}));
        // Leaving the page with the field focused lets go of the hold too.
        input->forceActiveFocus();
        // Waits for the second hold to be taken, so that the page is destroyed while it really
        // holds the panel.
        QTRY_COMPARE(world.editing.size(), 3);
        // The release must come from the destruction itself: the list is compared right after,
        // without giving the event loop a turn.
        view.reset();
        QCOMPARE(world.editing, (QList<bool>{true, false, true, false}));
    }

    void cardGlyph()
    {
        World world;
        QmlFixture card(kCard, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(card.isReady(), card.errors());
        QCOMPARE(world.module->descriptor().symbolName, QStringLiteral("checklist"));
        QCOMPARE(world.module->descriptor().placement, ModulePlacement::Dock);
        // This World runs jobs at once, so a read started by the card would already have finished.
        // Unlike the page, loading the card leaves the store untouched.
        QVERIFY(!world.store->hasChecked());
    }
};

// Needs a GUI application because the tests open windows, unlike the store tests, which use
// QTEST_GUILESS_MAIN.
QTEST_MAIN(TestRemindersViews)
#include "tst_remindersviews.moc"
