// The GitHub card, page and tab bar, offscreen, on a store in fake time over a scripted service:
// the card's bodies in both tiles and its counter rows as the width shrinks, the page between the
// set-up and the dashboard, the footer, the tab bar's choice, the token field's editing hold, and
// the activity lines that ask for comparisons only while inside the viewport.
#include "GitHubStoreWorld.h"
#include "modules/github/GitHubModule.h"
#include "registry/ModuleDescriptor.h"
#include "support/FakePasteboard.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "support/ViewQueries.h"
#include "ui/Motion.h"
#include "ui/ReduceMotion.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The three views are loaded by resource path, so a QML file that is moved or renamed shows up at
// run time, at the isReady check that follows each load, and not when this file is built.
const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/GitHub/GitHubCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/GitHub/GitHubPage.qml"));
const QUrl kTabs(QStringLiteral("qrc:/qt/qml/Zarn/GitHub/GitHubTabsAccessory.qml"));

// A module on a store in its world; the store is the module's.
struct Views {
    // Declared before the module so that it is destroyed after it: members go in reverse order,
    // and the module's store was made by this world.
    World world;
    std::unique_ptr<GitHubModule> module;
    // What the module's editing handler was told, in order. Tests compare the full list, so a
    // repeated or missing call shows as well as a wrong value.
    QList<bool> editing;

    // The earlier sign-in is put in place before the store is made, the same order as in the other
    // tests of this module. The store then moves into the module, so a test must reach it through
    // store() and not through the world.
    explicit Views(bool signedIn)
    {
        if (signedIn)
            world.signedInBefore();
        world.make();
        module = std::make_unique<GitHubModule>(std::move(world.store));
        // The handler captures this object's address, so a Views has to stay where it was
        // constructed: a moved one would leave the handler writing to the old list.
        module->panelEditing.handler = [this](bool on, PanelEditingHold) { editing << on; };
    }
    GitHubStore& store() { return module->store(); }
    // Initial properties for a QML view. The module goes in as a plain pointer that the view does
    // not own, so a fixture is declared after its Views and is destroyed first. The tile size is
    // added for the card alone; the page and the tab bar get a map without that key.
    QVariantMap properties(std::optional<TileSize> size = std::nullopt)
    {
        QVariantMap map{{"module", QVariant::fromValue(module.get())}};
        if (size)
            map["tileSize"] = int(*size);
        return map;
    }
};

using zarn::test::findItem;
// The using declaration above keeps the shared findItem visible beside this overload. Without it
// this name would hide the shared one, and the call in the body would find no match.
QQuickItem* findItem(const QmlFixture& view, const char* name) { return findItem(view.root(), QString::fromLatin1(name)); }
// Collects the texts in the order findAll gives them, skipping items that are not shown. The same
// object name can occur in several layouts of one view, and a hidden layout's texts would
// otherwise be mixed in.
QStringList shownTexts(QQuickItem* root, const QString& name)
{
    QStringList texts;
    for (QQuickItem* item : findAll(root, name))
        if (isShown(item))
            texts << item->property("text").toString();
    return texts;
}

// Sets totals and leaves the item lists empty: enough for counters and tab counts, which read the
// totals, but it gives no lines to a list.
GitHubPulls somePulls(qint64 reviews, qint64 mine)
{
    GitHubPulls pulls;
    pulls.reviews.total = reviews;
    pulls.mine.total = mine;
    return pulls;
}

// A function-local static, because the motion environment is handed its address and the object
// must still be there for views made in later tests.
FixedReduceMotion& motion()
{
    static FixedReduceMotion source(false);
    return source;
}

} // namespace

// Each private slot is a test, and a slot ending in _data fills the table of the one it is named
// after, which QTest then runs once per row. The QTRY checks keep the event loop turning until the
// condition holds or time runs out; the plain checks are for what must already be true at that
// point.
class TestGitHubViews : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this once, ahead of the tests. The locale must be set before a view is loaded,
    // since the expected texts are French whatever the machine's language.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
        MotionEnvironment::instance().setSource(&motion());
    }

    // The descriptor comes from a static function, so it is read here without a module, a store or
    // a view.
    void descriptor()
    {
        const ModuleDescriptor descriptor = GitHubModule::makeDescriptor();
        QCOMPARE(descriptor.id, u"github"_qs);
        QCOMPARE(descriptor.placement, ModulePlacement::Card);
        QCOMPARE(descriptor.tile, TileSize::Small);
        QCOMPARE(descriptor.preferredHeight, 168);
        QVERIFY(!descriptor.isDefaultOnHome);
    }

    // The panel's opening alone starts nothing; the card's arrival does.
    void theCardCountsAsAViewer()
    {
        Views views(true);
        // Activation marks the panel as open, but the loop also needs a viewer and none is loaded
        // yet, hence no loop on the next check.
        views.module->activate();
        QVERIFY(views.store().demand().isPanelOpen);
        QVERIFY(!views.store().hasLoop());
        QmlFixture view(kCard, views.properties(TileSize::Small));
        QVERIFY2(view.isReady(), view.errors());
        QTRY_VERIFY(views.store().hasLoop());
        // The card is still loaded at this point: closing the panel is enough to end the loop, and
        // it ends during the call, with no wait.
        views.module->deactivate();
        QVERIFY(!views.store().hasLoop());
    }

    // The body column is the object name of the one body that may be shown, and hint is its text,
    // left empty for bodies that have none. A state can name two things at once:
    // "counters+problem" matches both the test for "problem" and the one for "counters" in the
    // test below.
    void cardBodies_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("headerProblem");
        const int large = int(TileSize::Large), small = int(TileSize::Small);
        QTest::newRow("set-up, large") << "setup" << large << "largeSetup" << "" << false;
        QTest::newRow("set-up, small") << "setup" << small << "smallSetup" << "" << false;
        QTest::newRow("reading, large") << "loading" << large << "largeHint" << "Lecture…" << false;
        QTest::newRow("reading, small") << "loading" << small << "smallHint" << "Lecture…" << false;
        // The expected text is asked of the store, so these rows check that the card passes the
        // title on, without fixing its wording.
        const QString limited = GitHubStore::problemTitle(GitHubProblem::rateLimited());
        QTest::newRow("failed, large") << "problem" << large << "largeHint" << limited << false;
        QTest::newRow("failed, small") << "problem" << small << "smallHint" << limited << false;
        // The keychain holds the token back: said, where "Lecture…" used to stay for ever.
        QTest::newRow("keychain locked, large") << "locked" << large << "largeHint" << "Trousseau verrouillé" << false;
        QTest::newRow("keychain locked, small") << "locked" << small << "smallHint" << "Trousseau verrouillé" << false;
        QTest::newRow("counters, large") << "counters" << large << "largeCounters" << "" << false;
        // Once there are counters, a problem no longer replaces the body: it moves to a mark in
        // the header.
        QTest::newRow("counters and a later problem, small") << "counters+problem" << small << "smallCounters" << "" << true;
    }
    void cardBodies()
    {
        QFETCH(QString, state);
        QFETCH(int, size);
        QFETCH(QString, body);
        QFETCH(QString, hint);
        QFETCH(bool, headerProblem);
        // Every state but "setup" starts signed in. "loading" needs nothing more: a login with no
        // data and no problem is what the card shows as reading.
        Views views(state != "setup");
        QmlFixture view(kCard, views.properties(TileSize(size)));
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setWidth(size == int(TileSize::Large) ? 340 : 160);
        if (state.contains("problem"))
            views.store().setProblems({{GitHubSection::pulls, GitHubProblem::rateLimited()}});
        if (state == "locked") {
            // The failure has to be in place before the panel opens, because it is the opening
            // that leads to the token being read from the keychain.
            views.world.keychainBackend->setFailure(KeychainError{KeychainProblem::Locked, u"locked"_qs});
            views.store().setPanelOpen(true);
            // The comma expression settles the world on each retry. The store runs on the world's
            // fake time, so turning the real event loop alone would not be enough to move it on.
            QTRY_VERIFY((views.world.settle(), views.store().isKeychainLocked()));
        }
        if (state.startsWith("counters"))
            views.store().setPulls(somePulls(7, 2));
        QTRY_VERIFY2(isShown(findItem(view, body.toLatin1())), qPrintable(body));
        // The five other bodies are checked as well, so two bodies shown together fail the row
        // even when the right one is among them.
        for (const char* other : {"largeSetup", "largeHint", "largeCounters", "smallSetup", "smallHint", "smallCounters"})
            if (body != other)
                QTRY_VERIFY2(!isShown(findItem(view, other)), other);
        if (!hint.isEmpty())
            QCOMPARE(findItem(view, size == int(TileSize::Large) ? "largeHintText" : "smallHintText")->property("text").toString(), hint);
        // The mark may exist more than once in the card, so the check asks whether one of them is
        // shown, and for false that none is.
        const QList<QQuickItem*> marks = findAll(view.root(), u"headerProblem"_qs);
        QCOMPARE(std::any_of(marks.begin(), marks.end(), [](QQuickItem* mark) { return isShown(mark); }), headerProblem);
        // Takes the first two counters, reviews then pull requests of one's own, as given by
        // somePulls(7, 2); whatever follows them is not compared.
        if (state.startsWith("counters"))
            QCOMPARE(shownTexts(view.root(), "counterValue").mid(0, 2), (QStringList{"7", "2"}));
    }

    // In the small slot the planner gives (about 116 points), the locked keychain's line read
    // "Trousseau ve…": it gives way to its short form, whole.
    void theSmallTilesProblemLineFits()
    {
        Views views(true);
        QmlFixture view(kCard, views.properties(TileSize::Small));
        QVERIFY2(view.isReady(), view.errors());
        // At 160 wide, in the table test above, the same item carries "Trousseau verrouillé" in
        // full. At 116 the expected text is the short form.
        view.root()->setWidth(116);
        views.world.keychainBackend->setFailure(KeychainError{KeychainProblem::Locked, u"locked"_qs});
        views.store().setPanelOpen(true);
        QTRY_VERIFY((views.world.settle(), views.store().isKeychainLocked()));
        QTRY_VERIFY(isShown(findItem(view, "smallHint")));
        auto* hint = findItem(view, "smallHintText");
        QCOMPARE(hint->property("text").toString(), QStringLiteral("Verrouillé"));
        const QList<QQuickItem*> texts = findAll(hint, u"hintText"_qs);
        // Starts false so that the test also fails when no text is shown. Both conditions are
        // needed: truncated reports a text that was cut short, while the widths catch one that
        // runs past its box without being cut.
        bool whole = false;
        for (QQuickItem* text : texts) {
            if (isShown(text))
                whole = text->property("truncated").toBool() == false && text->implicitWidth() <= text->width();
        }
        QVERIFY(whole);
        QVERIFY(keepViewPicture(view, QStringLiteral("github-small-keychain-locked.png")));
    }

    // A narrow small tile drops the last push first, then tightens its counters, then keeps two.
    void smallCountersFallBack()
    {
        Views views(true);
        QmlFixture view(kCard, views.properties(TileSize::Small));
        QVERIFY2(view.isReady(), view.errors());
        // Three counters and a push are supplied so that the widest layout has something in each
        // of its places. The notification list is marked as cut, which is why its 50 reads "50+"
        // below.
        views.store().setPulls(somePulls(123, 45));
        views.store().setNotifications(GitHubNotifications::available(GitHubList{50, {}, true}));
        views.store().setActivity(GitHubActivity{{pushRow("p")}});
        auto* choice = findItem(view, "smallChoice");
        QVERIFY(choice);
        QTRY_VERIFY(isShown(findItem(view, "smallCounters")));
        QList<int> seen;
        // Goes from 400 down to 60 in steps of 4 and notes the chosen layout when it differs from
        // the last one noted.
        for (int width = 400; width >= 60; width -= 4) {
            view.root()->setWidth(width);
            const int current = choice->property("current").toInt();
            if (seen.isEmpty() || seen.last() != current)
                seen << current;
        }
        // The exact list proves two things: no layout is skipped on the way down, and none comes
        // back. A flicker between the first two would give 0, 1, 0, 1 and fail.
        QCOMPARE(seen, (QList<int>{0, 1, 2, 3}));
        view.root()->setWidth(60);
        QCOMPARE(shownTexts(findItem(view, "firstTwo"), "counterValue"), (QStringList{"123", "45"}));
        view.root()->setWidth(400);
        QCOMPARE(shownTexts(findItem(view, "withPush"), "counterValue"), (QStringList{"123", "45", "50+"}));
        QVERIFY(isShown(findItem(view, "smallLastPush")));
    }

    // Without a login the page is the set-up and the tab bar is empty; a login brings the
    // dashboard; forgetting the token brings the set-up back without a failure.
    void thePageSwitchesBetweenSetUpAndDashboard()
    {
        Views views(false);
        QmlFixture page(kPage, views.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.root()->setSize({560, 300});
        QmlFixture tabs(kTabs, views.properties());
        QVERIFY2(tabs.isReady(), tabs.errors());
        QTRY_VERIFY(isShown(findItem(page, "tokenSetup")));
        // With no login the bar asks for no width at all, so it takes no room where it is placed.
        QCOMPARE(tabs.root()->implicitWidth(), 0.0);

        views.store().acceptVerifiedToken(u"octo"_qs, GitHubAccess{GitHubTokenKind::classic, scopeSet({"repo", "read:org", "read:project", "notifications"})});
        QTRY_VERIFY(isShown(findItem(page, "dashboard")));
        // The set-up must be gone from the item tree, not merely hidden: the lookup itself has to
        // come back empty.
        QVERIFY(!findItem(page, "tokenSetup"));
        QTRY_VERIFY(tabs.root()->implicitWidth() > 0);
        QCOMPARE(findItem(page, "footerLogin")->property("text").toString(), u"@octo"_qs);
        QVERIFY(isShown(findItem(page, "loadingState")));

        // A failure is planted first, so that the last check proves that forgetting the token
        // clears it and does not just find none.
        views.store().setSetupFailure(GitHubStore::SetupFailure::keychain());
        views.module->forgetToken();
        QTRY_VERIFY(isShown(findItem(page, "tokenSetup")));
        QVERIFY(!views.store().setupFailure());
    }

    void theFooter()
    {
        Views views(true);
        QmlFixture page(kPage, views.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.root()->setSize({560, 300});
        QTRY_VERIFY(findItem(page, "footer"));
        QVERIFY(!isShown(findItem(page, "footerUpdated")));
        QVERIFY(!isShown(findItem(page, "footerSpinner")));
        // The projects tab also answers for the repositories section, so a fetch of repositories
        // alone has to show its spinner.
        views.store().setTab(GitHubStore::Tab::projects);
        views.store().setFetching({GitHubSection::repositories});
        QTRY_VERIFY(isShown(findItem(page, "footerSpinner")));
        // The time is given in the system's own zone, so the footer reads 10:05 on a machine in
        // any zone.
        views.store().setUpdated({{GitHubSection::repositories, QDateTime(QDate(2026, 12, 12), QTime(10, 5), QTimeZone::systemTimeZone())}});
        QTRY_COMPARE(findItem(page, "footerUpdated")->property("text").toString(), u"· à jour à 10:05"_qs);
    }

    // The widest bar that fits: counts go before the long titles do.
    void theTabBarFitsTheWidth()
    {
        Views views(true);
        views.store().setPulls(somePulls(3, 2));
        views.store().setNotifications(GitHubNotifications::available(GitHubList{50, {}, true}));
        QmlFixture tabs(kTabs, views.properties());
        QVERIFY2(tabs.isReady(), tabs.errors());
        auto* choice = findItem(tabs, "tabChoice");
        QList<int> seen;
        // The same sweep as for the small counters, from 600 down to 80. The four layouts are long
        // titles with counts, long without, short with, short without, and each must appear once,
        // in that order.
        for (int width = 600; width >= 80; width -= 4) {
            tabs.root()->setWidth(width);
            const int current = choice->property("current").toInt();
            if (seen.isEmpty() || seen.last() != current)
                seen << current;
        }
        QCOMPARE(seen, (QList<int>{0, 1, 2, 3}));
        // Selecting a pill selects the store's tab.
        tabs.root()->setWidth(600);
        // The QML function takes its argument as a QVariant, so the tab goes in as an int wrapped
        // in one; a bare int would not match the signature.
        QMetaObject::invokeMethod(findItem(tabs, "tabBar0"), "select", Q_ARG(QVariant, int(GitHubStore::Tab::activity)));
        QCOMPARE(views.store().tab(), GitHubStore::Tab::activity);
    }

    // Focus in the token field holds the panel; the set-up leaving while focused releases it.
    // On a page of the panel's size the first step's notes run past the bottom: they scroll to their
    // last line, which used to be cut off out of reach.
    void theFirstStepReachesItsLastLine()
    {
        Views views(false);
        QmlFixture page(kPage, views.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.root()->setSize({476, 164});
        QTRY_VERIFY(isShown(findItem(page, "tokenSetup")));
        QQuickItem* scroll = findItem(page, "stepOneScroll");
        QQuickItem* last = findItem(page, "alternativeText");
        QVERIFY(scroll && last);
        // The scroll area itself must end inside the page. If it ran past the bottom, its last
        // line could be scrolled to and still not be seen.
        QVERIFY(scroll->mapToItem(page.root(), QPointF(0, scroll->height())).y() <= page.root()->height());
        // The furthest the content can scroll, or 0 when it is shorter than the area, which would
        // otherwise give a negative position.
        const double end = std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height());
        scroll->setProperty("contentY", end);
        // Mapping into the scroll area takes the new position into account, so this is where the
        // line's bottom now stands. The half point allowed below absorbs rounding in the layout.
        const double lastBottom = last->mapToItem(scroll, QPointF(0, last->height())).y();
        QVERIFY2(lastBottom <= scroll->height() + 0.5,
                 qPrintable(QStringLiteral("%1 > %2").arg(lastBottom).arg(scroll->height())));
        const QString folder = screenshotFolder();
        QVERIFY(page.window().grabWindow().save(folder + QStringLiteral("/github-setup-scrolled.png")));
    }

    void theTokenFieldHoldsThePanel()
    {
        Views views(false);
        // Held by pointer so that the page can be destroyed in mid-test, while the module and the
        // list of calls live on.
        auto page = std::make_unique<QmlFixture>(kPage, views.properties());
        QVERIFY2(page->isReady(), page->errors());
        page->root()->setSize({560, 300});
        // An item gets active focus only in an active window, so without this the focus call below
        // would not reach the handler.
        page->window().requestActivate();
        auto* input = findItem(*page, "tokenInput");
        QVERIFY(input);
        input->forceActiveFocus();
        QTRY_COMPARE(views.editing, QList<bool>{true});
        page.reset();
        // Destroying the page while its field has the focus must give exactly one release;
        // otherwise the panel would stay held by a field that no longer exists.
        QCOMPARE(views.editing, (QList<bool>{true, false}));
    }

    // A paste replaces what the user typed in the field, and the verify button takes the emphasis.
    void aPasteFillsTheTypedField()
    {
        Views views(false);
        // The client holds back its answer, so the verification is still under way when the
        // button's title is read at the end.
        views.world.client->holdsIdentity = true;
        FakePasteboard pasteboard;
        pasteboard.copy(u"  "_qs + kNewToken + u"\n"_qs);
        views.module->pasteboard = &pasteboard;
        QmlFixture page(kPage, views.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.root()->setSize({560, 300});
        page.window().requestActivate();
        QTRY_VERIFY(isShown(findItem(page, "tokenInput")));
        auto* input = findItem(page, "tokenInput");
        input->forceActiveFocus();
        // Typed through the window as key events, so the field has been edited by hand before the
        // paste has to replace its text.
        for (char key : {'a', 'b', 'c'})
            QTest::keyClick(&page.window(), key);
        QTRY_COMPARE(input->property("text").toString(), u"abc"_qs);
        QVERIFY(!findItem(page, "pasteButton")->property("isStrong").toBool());
        auto* paste = findItem(page, "pasteButton");
        QMetaObject::invokeMethod(paste, "clicked");
        QTRY_COMPARE(input->property("text").toString(), kNewToken);
        // One question, with the spaces and the line feed trimmed off: the paste starts the
        // verification without a click on the verify button.
        QCOMPARE(views.world.client->identityQuestions, QStringList{kNewToken});
        QVERIFY(findItem(page, "verifyButton")->property("isStrong").toBool());
        QCOMPARE(findItem(page, "verifyButton")->property("title").toString(), u"Vérification…"_qs);
    }

    // Lines made ahead of the viewport ask for nothing; scrolling brings their request.
    void activityLinesAskForComparisonsOnScreen()
    {
        Views views(true);
        GitHubStore& store = views.store();
        QmlFixture page(kPage, views.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.root()->setSize({560, 200});
        store.setPanelOpen(true);
        // The page makes itself known as a viewer some time after loading, so the test waits for
        // that before it puts rows in.
        QTRY_VERIFY(store.demand().viewers.contains(WidgetViewer::Page));
        store.setInjected(false);
        QList<GitHubActivityRow> rows;
        for (int i = 0; i < 40; ++i)
            rows << pushRow(QString::number(i));
        store.setActivity(GitHubActivity{rows});
        store.setActivityHasDetails(true);
        store.setTab(GitHubStore::Tab::activity);
        QTRY_VERIFY(!store.rowsToCompare().isEmpty());
        const QSet<QString> first = store.rowsToCompare();
        QVERIFY(first.contains(u"0"_qs));
        // Forty rows are given to a page 200 high. The limit of 15 leaves room for differences in
        // line height and still fails if the lines prepared outside the viewport ask too.
        QVERIFY2(first.size() < 15, qPrintable(QString::number(first.size())));
        auto* list = findItem(page, "scrollList");
        QVERIFY(list);
        list->setProperty("contentY", list->property("contentHeight").toDouble() - list->height());
        QTRY_VERIFY(store.rowsToCompare().contains(u"39"_qs));
        // Asking is withdrawn as well: once row 39 is in view, row 0 has left the set.
        QVERIFY(!store.rowsToCompare().contains(u"0"_qs));
    }
};

// The views need a window, hence an application object with a GUI. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestGitHubViews)
#include "tst_githubviews.moc"
