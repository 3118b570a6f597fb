// The browser page's bridge and controller: a tab's identity, host and display title, reads and
// actions through the fake browser (with and without our extension), and the controller's loop,
// generation, pending close and derived lists in fake time.
#include "SafariWorld.h"
#include "modules/safari/SafariModule.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace zarn;
using namespace zarn::test;

namespace {

using Tabs = QList<SafariTab>;

// Compares identity and order at once; a wrong title or current mark goes unseen here, so tests
// that care about those check them apart.
QStringList idsOf(const QList<SafariTab>& tabs)
{
    QStringList ids;
    for (const SafariTab& tab : tabs)
        ids << tab.id();
    return ids;
}

// A bridge over the fake browser, installed and running with our extension.
struct Bridge {
    // Declared before the bridge, because members are built in declaration order and the bridge's
    // initialiser copies this pointer. Tests keep it to change the browser under a bridge that
    // already exists.
    std::shared_ptr<FakeSafari> browser;
    SafariBridge bridge;
    explicit Bridge(WebBrowser::Family family = WebBrowser::Family::Firefox)
        : browser(std::make_shared<FakeSafari>(family)), bridge({.browsers = browser})
    {
        // Browser ids run from 1 to 4 across both windows, while places start again at 1 in each
        // window. So "Neuf" is tab 4 at place 1 of window 9, and a mix-up of id and place shows.
        // Window 7 comes first, which makes it the front one at the start.
        browser->setWindows({{7, {{"Un", "https://un.example/", 1}, {"Deux", "https://deux.example/", 2},
                                  {"Trois", "https://trois.example/", 3}}, 1},
                             {9, {{"Neuf", "https://neuf.example/", 4}}, 1}});
    }
    // Blocks on an event loop until the coroutine ends, so the tests below read as straight steps.
    // That works because the fake browser answers by itself; over the gated bridge the same wait
    // would hang, since the test could not reach its own finish.
    SafariReading fetch() { return QCoro::waitFor(bridge.fetchTabs()); }
    SafariBridge::Result select(const SafariTab& tab) { return QCoro::waitFor(bridge.select(tab)); }
    SafariBridge::Result close(const SafariTab& tab) { return QCoro::waitFor(bridge.close(tab)); }
    SafariBridge::Result addToReadingList(const QString& url) { return QCoro::waitFor(bridge.addToReadingList(url)); }
};

} // namespace

// The first tests run the real bridge through the blocking helper above. Those after the
// controller mark use SafariWorld, where a read or an action stays in flight until the test
// finishes it and time moves only when the test advances the clock.
class TestSafariLogic : public QObject {
    Q_OBJECT

private slots:
    // The display title falls back in two steps: the title, then the host, then the address as it
    // was given.
    void tabTexts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("display");
        QTest::newRow("titled") << "Accueil" << "https://www.example.org/a" << "example.org" << "Accueil";
        QTest::newRow("host without www.") << "" << "https://wwwexample.org/" << "wwwexample.org" << "wwwexample.org";
        QTest::newRow("www only at the start") << "" << "https://a.www.example.org/" << "a.www.example.org"
                                               << "a.www.example.org";
        QTest::newRow("no host") << "" << "about:blank" << "" << "about:blank";
        // The space makes the host unreadable, so the host is empty and the raw text is what
        // remains to show.
        QTest::newRow("not an address") << "" << "http://exa mple.org/" << "" << "http://exa mple.org/";
        QTest::newRow("nothing at all") << "" << "" << "" << "";
    }
    void tabTexts()
    {
        QFETCH(QString, title);
        QFETCH(QString, url);
        QFETCH(QString, host);
        QFETCH(QString, display);
        const SafariTab tab{4, 2, title, url, false};
        QCOMPARE(tab.host(), host);
        QCOMPARE(tab.displayTitle(), display);
        QCOMPARE(tab.id(), QStringLiteral("4:2:") + url);
    }

    void theBrowsersIdOutlivesNavigationAndMoves()
    {
        const SafariTab before = safariTab(4, 2, QStringLiteral("https://a.example/"), false, QStringLiteral("A"), 17);
        SafariTab after = before;
        after.tabIndex = 1;
        after.url = QStringLiteral("https://b.example/");
        QCOMPARE(after.id(), before.id());
        QCOMPARE(before.id(), QStringLiteral("tab 17"));
    }

    void readsThroughTheExtension()
    {
        Bridge b;
        SafariReading reading = b.fetch();
        QCOMPARE(reading.availability, SafariAvailability::Ready);
        QCOMPARE(reading.browserName, QStringLiteral("Firefox"));
        QVERIFY(!reading.readOnly);
        // The windows are laid end to end in one list, front window first, each keeping its tabs
        // in order.
        QCOMPARE(idsOf(*reading.tabs), (QStringList{"tab 1", "tab 2", "tab 3", "tab 4"}));
        // Compares the whole tab, since the ids above say nothing of its window, place, title,
        // address or current mark.
        QCOMPARE(reading.tabs->at(1), safariTab(7, 2, "https://deux.example/", false, "Deux", 2));

        // The browser open with no window.
        b.browser->setWindows({});
        // An empty list, not an absent one: an empty optional would not equal Tabs(). The
        // difference matters to the controller, which keeps its old tabs when the list is absent
        // and replaces them when it is empty.
        QCOMPARE(b.fetch().tabs, Tabs());
    }

    void readOutcomes_data()
    {
        QTest::addColumn<int>("state"); // 0 not installed, 1 not running, 2 failing, 3 no extension
        QTest::addColumn<bool>("chromium");
        // True when the reading must carry no list at all, which tells the controller to keep the
        // tabs it has.
        QTest::addColumn<bool>("keeps");
        QTest::addColumn<int>("availability");
        QTest::addColumn<QString>("problem");
        QTest::newRow("not installed") << 0 << false << false << int(SafariAvailability::NotInstalled) << "";
        QTest::newRow("not running") << 1 << false << false << int(SafariAvailability::NotRunning) << "";
        // A read that failed is not a browser without tabs: the list shown stays, with the reason.
        QTest::newRow("failed") << 2 << false << true << int(SafariAvailability::Ready) << "Session illisible.";
        // The same missing extension gives two outcomes: Chromium yields no tabs and a reason,
        // while Firefox still yields its tabs, read only, from its session file.
        QTest::newRow("Chromium without the extension")
            << 3 << true << false << int(SafariAvailability::NeedsExtension) << "Pas d'extension.";
        QTest::newRow("Firefox without the extension") << 3 << false << false << int(SafariAvailability::Ready) << "";
    }
    void readOutcomes()
    {
        QFETCH(int, state);
        QFETCH(bool, chromium);
        QFETCH(bool, keeps);
        QFETCH(int, availability);
        QFETCH(QString, problem);
        Bridge b(chromium ? WebBrowser::Family::Chromium : WebBrowser::Family::Firefox);
        if (state == 0)
            b.browser->setInstalled(false);
        if (state == 1)
            b.browser->setRunning(false);
        if (state == 2)
            b.browser->failWith(BrowserProblem{BrowserProblem::Kind::Failed, QStringLiteral("Session illisible.")});
        // The date is when the fake session was written; it must come back unchanged as the
        // reading's writtenAt.
        if (state == 3)
            b.browser->setExtension(false, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        const SafariReading reading = b.fetch();
        QCOMPARE(int(reading.availability), availability);
        QCOMPARE(reading.problem, problem);
        QCOMPARE(!reading.tabs.has_value(), keeps);
        // True for the last row alone. That row expects the four tabs of both windows; the other
        // rows that carry a list expect it empty.
        const bool readOnly = state == 3 && !chromium;
        QCOMPARE(reading.readOnly, readOnly);
        if (reading.tabs)
            QCOMPARE(reading.tabs->size(), readOnly ? 4 : 0);
        if (readOnly) {
            // Without ids: known by window, place and address.
            QCOMPARE(reading.tabs->first().id(), QStringLiteral("7:1:https://un.example/"));
            QCOMPARE(reading.writtenAt, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        }
        // The name is known as soon as a browser is installed, even when it is closed or failing,
        // so that notices can name it.
        QCOMPARE(reading.browserName.isEmpty(), state == 0);
    }

    void actionsGoToTheTabOfThatID()
    {
        Bridge b;
        // A copy taken before any action and used throughout, so the later steps act on tabs as a
        // page with a slightly old list would.
        const Tabs tabs = *b.fetch().tabs;
        // Selecting a tab makes it current and brings its window to the front.
        QVERIFY(b.select(tabs.at(3)));
        // Window 7 was in front already, so the test goes to window 9 first; only then does
        // selecting a tab of window 7 prove that its window was raised.
        QCOMPARE(b.browser->windows().first().id, 9);
        QVERIFY(b.select(tabs.at(2)));
        QCOMPARE(b.browser->windows().first().id, 7);
        QCOMPARE(b.browser->windows().first().current, 3);
        QVERIFY(b.close(tabs.at(0)));
        // Closing "Un" leaves "Deux" and "Trois". The count of two is the base for the refusals
        // below, which must leave it as it is.
        QCOMPARE(b.browser->windows().first().tabs.size(), 2);
        QCOMPARE(b.browser->windows().first().tabs.first().url, QStringLiteral("https://deux.example/"));
        // A tab gone is not found, and nothing else changes.
        QCOMPARE(b.close(tabs.at(0)).error().kind, BrowserProblem::Kind::Failed);
        QCOMPARE(b.browser->windows().first().tabs.size(), 2);

        // Tabs read from the session file can't be acted on: the reason says so.
        b.browser->setExtension(false);
        // Read again on purpose: these tabs have no browser id, unlike the copies above. The
        // refusal therefore has its own kind, NeedsExtension, where a tab that has gone gives
        // Failed.
        const Tabs readOnly = *b.fetch().tabs;
        const SafariBridge::Result refused = b.close(readOnly.at(0));
        QCOMPARE(refused.error().kind, BrowserProblem::Kind::NeedsExtension);
        QCOMPARE(refused.error().message, actionsNeedExtension(QStringLiteral("Firefox")));
        QCOMPARE(b.browser->windows().first().tabs.size(), 2);
    }

    void theReadingList()
    {
        // Firefox has none: the answer says so, and nothing pretends it was added.
        Bridge firefox;
        // This bridge has read once before it is asked, whereas the Chromium one below is asked
        // with no read before it. Both ways must find the browser.
        firefox.fetch();
        const SafariBridge::Result none = firefox.addToReadingList(QStringLiteral("https://un.example/"));
        QCOMPARE(none.error().kind, BrowserProblem::Kind::Unsupported);
        QCOMPARE(none.error().message, QStringLiteral("Firefox n'a pas de liste de lecture."));

        Bridge chromium(WebBrowser::Family::Chromium);
        // Known before any read: the desktop's browser is asked.
        QVERIFY(chromium.addToReadingList(QStringLiteral("https://un.example/")));
        QCOMPARE(chromium.browser->readingList(), QStringList{QStringLiteral("https://un.example/")});
    }

    // With no browser installed the call must still end, or the wait would hang, and it must open
    // nothing.
    void openingTheBrowser()
    {
        Bridge b;
        QCoro::waitFor(b.bridge.openSafari());
        QCOMPARE(b.browser->opened(), 1);
        Bridge none;
        none.browser->setInstalled(false);
        QCoro::waitFor(none.bridge.openSafari());
        QCOMPARE(none.browser->opened(), 0);
    }

    // MARK: - Controller

    void aFreshController()
    {
        // NotRunning is also the value before any read, so the availability alone can't tell a
        // closed browser from one not yet asked; hasLoaded() does.
        SafariWorld world;
        QVERIFY(!world.controller.hasLoaded());
        QCOMPARE(world.controller.availability(), SafariAvailability::NotRunning);
        QVERIFY(world.controller.tabs().isEmpty());
    }

    void pollsEveryThreeSecondsWithOneLoop()
    {
        SafariWorld world;
        world.controller.startPolling();
        world.controller.startPolling();
        // Each start reads at once, hence two calls, but the second start replaces the first loop.
        // If both loops lived, the count after three seconds would be 4 instead of 3.
        QCOMPARE(world.bridge->reads.calls(), 2);
        QVERIFY(world.bridge->reads.finish(tabsReading({})));
        QVERIFY(world.bridge->reads.finish(tabsReading({safariTab(1, 1, "u", true)})));
        QVERIFY(world.controller.hasLoaded());
        QCOMPARE(world.controller.tabs().size(), 1);
        // One millisecond short of the interval, then the last one: together they pin the delay at
        // exactly 3000 ms.
        world.clock.advance(2999ms);
        QCOMPARE(world.bridge->reads.calls(), 2);
        world.clock.advance(1ms);
        QCOMPARE(world.bridge->reads.calls(), 3);
        // A failed read keeps the tabs.
        QVERIFY(world.bridge->reads.finish({std::nullopt, SafariAvailability::Ready}));
        QCOMPARE(world.controller.tabs().size(), 1);
        world.clock.advance(3s);
        // The fourth call shows that a failed read does not end the loop.
        QCOMPARE(world.bridge->reads.calls(), 4);
        // The same tabs again notify nobody.
        QSignalSpy tabs(&world.controller, &SafariController::tabsChanged);
        QVERIFY(world.bridge->reads.finish(tabsReading({safariTab(1, 1, "u", true)})));
        QCOMPARE(tabs.size(), 0);
    }

    // Stopping does not cancel the call, which still finishes; its result is what gets ignored.
    // The thirty seconds cover ten intervals without another read.
    void stoppingDropsTheReadInFlight()
    {
        SafariWorld world;
        world.controller.startPolling();
        world.controller.stopPolling();
        QVERIFY(world.bridge->reads.finish(tabsReading({safariTab(1, 1, "u", true)})));
        QVERIFY(!world.controller.hasLoaded());
        QVERIFY(world.controller.tabs().isEmpty());
        world.clock.advance(30s);
        QCOMPARE(world.bridge->reads.calls(), 1);
    }

    void aReadBegunBeforeASelectLandsWithoutEffect()
    {
        SafariWorld world;
        world.controller.startPolling();
        const SafariTab a = safariTab(1, 1, "a", true), b = safariTab(1, 2, "b");
        QVERIFY(world.bridge->reads.finish(tabsReading({a, b})));
        // Starts the loop's second read and leaves it in flight, so that the select falls between
        // its beginning and its end.
        world.clock.advance(3s);
        QCOMPARE(world.bridge->reads.inFlight(), 1);
        world.controller.select(b);
        // Acting raises the generation from 0 to 1 at once. A read begun under the old number no
        // longer counts when it lands, which keeps a stale list from undoing the choice.
        QCOMPARE(world.controller.generation(), 1);
        QCOMPARE(world.bridge->acted, QStringList{QStringLiteral("select 1:2:b")});
        // The old read says nothing changed; it is dropped.
        QVERIFY(world.bridge->reads.finish(tabsReading({a, b})));
        // The end of the action starts a new read without waiting for the next interval; that is
        // the read finished below.
        QVERIFY(world.bridge->actions.finish(SafariBridge::Result()));
        // The select's own read lands.
        const SafariTab a2 = safariTab(1, 1, "a"), b2 = safariTab(1, 2, "b", true);
        QVERIFY(world.bridge->reads.finish(tabsReading({a2, b2})));
        QCOMPARE(world.controller.currentTab(), b2);
    }

    void closingTakesTheTabOffAtOnce()
    {
        SafariWorld world;
        world.controller.startPolling();
        const Tabs tabs{safariTab(1, 1, "a", true), safariTab(1, 2, "b"), safariTab(1, 3, "c"),
                        safariTab(2, 1, "d", true), safariTab(2, 2, "e")};
        QVERIFY(world.bridge->reads.finish(tabsReading(tabs)));
        world.controller.close(tabs.at(1));
        // "c" moves from place 3 to 2 because the tab before it in its window went, and window 2
        // keeps its places. Without the shift, "1:3:c" would not match the identity the browser
        // gives next.
        QCOMPARE(idsOf(world.controller.tabs()), (QStringList{"1:1:a", "1:2:c", "2:1:d", "2:2:e"}));
        // "c" now stands where "b" was, and must not become current by taking that place.
        QCOMPARE(world.controller.tabs().at(1).isCurrent, false);
        // Its result is not looked at: a failed close reads again too.
        QVERIFY(world.bridge->actions.finish(
            std::unexpected(BrowserProblem{BrowserProblem::Kind::Failed, QStringLiteral("Erreur.")})));
        // One read from the start of polling and one after the close; the clock has not moved, so
        // the second can't come from the loop.
        QCOMPARE(world.bridge->reads.calls(), 2);
    }

    void removingTab()
    {
        // "y" sits at place 3 of window 2, beyond the place removed in window 1. It keeps its 3,
        // which shows that the shift stops at the window's edge.
        const Tabs tabs{safariTab(1, 1, "a"), safariTab(1, 2, "b", true), safariTab(1, 3, "c"), safariTab(2, 2, "x"),
                        safariTab(2, 3, "y")};
        QCOMPARE(idsOf(SafariController::removingTab(tabs, tabs.at(1))),
                 (QStringList{"1:1:a", "1:2:c", "2:2:x", "2:3:y"}));
        // With no such tab nothing is removed, and no place shifts either.
        QCOMPARE(idsOf(SafariController::removingTab(tabs, safariTab(1, 9, "z"))), idsOf(tabs));
        // Every tab with that identity goes.
        QCOMPARE(idsOf(SafariController::removingTab(Tabs{safariTab(1, 1, "a"), safariTab(1, 1, "a")}, safariTab(1, 1, "a"))),
                 QStringList());
    }

    void otherTabsHoldTheOtherWindowsCurrentTabs()
    {
        SafariWorld world;
        world.controller.startPolling();
        QVERIFY(world.bridge->reads.finish(
            tabsReading({safariTab(1, 1, "a"), safariTab(1, 2, "b", true), safariTab(2, 1, "c", true), safariTab(2, 2, "d")})));
        // Two tabs are marked current, one per window. The one that comes first in the list is the
        // current tab; "c" is current in its own window but counts among the others.
        QCOMPARE(world.controller.currentTab()->id(), QStringLiteral("1:2:b"));
        QCOMPARE(idsOf(world.controller.otherTabs()), (QStringList{"1:1:a", "2:1:c", "2:2:d"}));
    }

    void filteredTabs_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("empty") << "" << QStringList{"1:1:https://cuisine.example/", "1:2:https://gare.example/tarifs",
                                                   "1:3:https://tarte.example/"};
        // A filter of blanks alone counts as no filter, so a stray space does not empty the list.
        QTest::newRow("spaces") << " \t" << QStringList{"1:1:https://cuisine.example/", "1:2:https://gare.example/tarifs",
                                                       "1:3:https://tarte.example/"};
        QTest::newRow("title, any case") << "RECETTE" << QStringList{"1:1:https://cuisine.example/"};
        // The first match comes from the address, "tarifs", as its title "Horaires" lacks those
        // letters; the second comes from the host "tarte.example".
        QTest::newRow("title or address") << "tar" << QStringList{"1:2:https://gare.example/tarifs",
                                                                 "1:3:https://tarte.example/"};
        QTest::newRow("address of an untitled tab") << "tarte.example" << QStringList{"1:3:https://tarte.example/"};
        QTest::newRow("nothing") << "zèbre" << QStringList();
    }
    void filteredTabs()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, ids);
        const Tabs tabs{safariTab(1, 1, "https://cuisine.example/", false, "Recette"),
                        safariTab(1, 2, "https://gare.example/tarifs", false, "Horaires"),
                        safariTab(1, 3, "https://tarte.example/", false, "")};
        // A static function of the tabs and the text, so it is tested without a module, a
        // controller or a clock.
        QCOMPARE(idsOf(SafariModule::filteredTabs(tabs, filter)), ids);
    }
};

// A core application is enough here, as nothing is drawn; the blocking waits still need it for
// their event loop.
QTEST_GUILESS_MAIN(TestSafariLogic)
#include "tst_safarilogic.moc"
