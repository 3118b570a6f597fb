// The Safari bridge and controller: the tab list's parser, a tab's identity, host and display
// title, the tab and reading-list scripts, runs through the fake engine and the fake Safari, and
// the controller's loop, generation, pending close and derived lists in fake time.
#include "SafariWorld.h"
#include "modules/safari/SafariModule.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace zarn;
using namespace zarn::test;

namespace {

const QChar US(31);
const QChar RS(30);
using Tabs = QList<SafariTab>;

QString record(const QStringList& fields) { return fields.join(US) + RS; }

QStringList idsOf(const QList<SafariTab>& tabs)
{
    QStringList ids;
    for (const SafariTab& tab : tabs)
        ids << tab.id();
    return ids;
}

// A bridge over the fake engine and the fake Safari, installed and running.
struct Bridge {
    std::shared_ptr<FakeScriptEngine> engine = std::make_shared<FakeScriptEngine>();
    std::shared_ptr<FakeScriptedApplications> applications = std::make_shared<FakeScriptedApplications>();
    FakeSafari safari{*engine};
    QList<QUrl> opened;
    SafariBridge bridge{{.engine = engine,
                         .applications = applications,
                         .openUrl = [this](const QUrl& url) { opened.append(url); }}};
    Bridge()
    {
        applications->setInstalled(SafariBridge::kSafariIdentifier, true);
        applications->setRunning(SafariBridge::kSafariIdentifier, true);
        safari.setWindows({{7, {{"Un", "https://un.example/"}, {"Deux", "https://deux.example/"},
                                {"Trois", "https://trois.example/"}}, 1},
                           {9, {{"Neuf", "https://neuf.example/"}}, 1}});
    }
    SafariReading fetch() { return QCoro::waitFor(bridge.fetchTabs()); }
    ScriptOutcome select(const SafariTab& tab) { return QCoro::waitFor(bridge.select(tab)); }
    ScriptOutcome close(const SafariTab& tab) { return QCoro::waitFor(bridge.close(tab)); }
};

} // namespace

class TestSafariLogic : public QObject {
    Q_OBJECT

private slots:
    void parsing_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<Tabs>("tabs");
        QTest::newRow("one current tab") << record({"1", "2", "1", "Titre", "https://a.example/"})
                                         << Tabs{{1, 2, "Titre", "https://a.example/", true}};
        QTest::newRow("empty") << QString() << Tabs();
        QTest::newRow("four fields, then a good one")
            << record({"1", "1", "0", "x"}) + record({"1", "2", "0", "T", "u"}) << Tabs{{1, 2, "T", "u", false}};
        QTest::newRow("window not a number")
            << record({"w", "1", "0", "T", "u"}) + record({"2", "1", "1", "T", "u"}) << Tabs{{2, 1, "T", "u", true}};
        QTest::newRow("position empty") << record({"1", "", "0", "T", "u"}) << Tabs();
        QTest::newRow("padded number") << record({" 1", "1", "0", "T", "u"}) << Tabs();
        QTest::newRow("empty title and address") << record({"3", "1", "0", "", ""}) << Tabs{{3, 1, "", "", false}};
        QTest::newRow("a line feed in a title stays") << record({"3", "1", "0", "a\nb", "u"})
                                                      << Tabs{{3, 1, "a\nb", "u", false}};
        QTest::newRow("current only for 1") << record({"3", "1", "yes", "T", "u"}) << Tabs{{3, 1, "T", "u", false}};
        QTest::newRow("sixth field ignored") << record({"3", "1", "1", "T", "u", "z"}) << Tabs{{3, 1, "T", "u", true}};
    }
    void parsing()
    {
        QFETCH(QString, reply);
        QFETCH(Tabs, tabs);
        QCOMPARE(SafariBridge::parseTabs(reply), tabs);
    }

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

    void scripts()
    {
        QCOMPARE(SafariBridge::tabListScript(), FakeSafari::tabListScript());
        const SafariTab tab{12, 3, "T", QStringLiteral("https://a.example/?q=\"x\\y\"\nz"), false};
        const QString url = QStringLiteral("https://a.example/?q=\\\"x\\\\y\\\" z");
        QCOMPARE(SafariBridge::tabScript(tab, true),
                 QStringLiteral("tell application \"Safari\"\n"
                                "    set w to window id 12\n"
                                "    set t to missing value\n"
                                "    try\n"
                                "        set u to URL of tab 3 of w\n"
                                "        if u is missing value then set u to \"\"\n"
                                "        if u is \"%1\" then set t to tab 3 of w\n"
                                "    end try\n"
                                "    if t is missing value and \"%1\" is not \"\" then\n"
                                "        try\n"
                                "            set t to first tab of w whose URL is \"%1\"\n"
                                "        end try\n"
                                "    end if\n"
                                "    if t is missing value then return \"moved\"\n"
                                "        close t\n"
                                "end tell")
                     .arg(url));
        QVERIFY(SafariBridge::tabScript(tab, false)
                    .endsWith(QStringLiteral("return \"moved\"\n        set current tab of w to t\n"
                                             "        set index of w to 1\n        activate\nend tell")));
        QCOMPARE(SafariBridge::readingListScript(QStringLiteral("https://a.example/\"")),
                 QStringLiteral("tell application \"Safari\"\n    add reading list item \"https://a.example/\\\"\"\nend tell"));
    }

    void readsThroughTheEngine()
    {
        Bridge b;
        SafariReading reading = b.fetch();
        QCOMPARE(reading.availability, SafariAvailability::Ready);
        QCOMPARE(idsOf(*reading.tabs), (QStringList{"7:1:https://un.example/", "7:2:https://deux.example/",
                                                    "7:3:https://trois.example/", "9:1:https://neuf.example/"}));
        b.fetch();
        QCOMPARE(b.engine->compiled().count(SafariBridge::tabListScript()), 1);

        // Safari open with no window.
        b.safari.setWindows({});
        QCOMPARE(b.fetch(), tabsReading({}));
    }

    void readOutcomes_data()
    {
        QTest::addColumn<int>("state"); // 0 not installed, 1 not running, 2 error, 3 no script object, 4 no scripting
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("keeps");
        QTest::addColumn<int>("availability");
        QTest::addColumn<int>("scripts");
        QTest::newRow("not installed") << 0 << 0 << false << int(SafariAvailability::NotInstalled) << 0;
        QTest::newRow("not running") << 1 << 0 << false << int(SafariAvailability::NotRunning) << 0;
        QTest::newRow("refused") << 2 << -1743 << false << int(SafariAvailability::Denied) << 1;
        QTest::newRow("quit meanwhile") << 2 << -600 << false << int(SafariAvailability::NotRunning) << 1;
        QTest::newRow("lists differ") << 2 << 1 << true << int(SafariAvailability::Ready) << 1;
        // Neither a result nor an error is a failure, not a Safari without tabs.
        QTest::newRow("no script object") << 3 << 0 << true << int(SafariAvailability::Ready) << 0;
        // The engine's error used to read as a Safari open without a page.
        QTest::newRow("no scripting here") << 4 << 0 << false << int(SafariAvailability::Unavailable) << 0;
    }
    void readOutcomes()
    {
        QFETCH(int, state);
        QFETCH(int, error);
        QFETCH(bool, keeps);
        QFETCH(int, availability);
        QFETCH(int, scripts);
        Bridge b;
        if (state == 0)
            b.applications->setInstalled(SafariBridge::kSafariIdentifier, false);
        if (state == 1)
            b.applications->setRunning(SafariBridge::kSafariIdentifier, false);
        if (state == 2)
            b.safari.failWith(ScriptError{error, QStringLiteral("Erreur.")});
        if (state == 3)
            b.engine->refuseToMake(SafariBridge::tabListScript());
        if (state == 4)
            b.engine->setUnavailable(UnavailableScriptEngine::error());
        const SafariReading reading = b.fetch();
        QCOMPARE(int(reading.availability), availability);
        QCOMPARE(reading.reason, state == 4 ? UnavailableScriptEngine::error().message : QString());
        QCOMPARE(!reading.tabs.has_value(), keeps);
        if (reading.tabs)
            QVERIFY(reading.tabs->isEmpty());
        QCOMPARE(b.engine->ran().size(), scripts);
    }

    void actionsFindTheirTabAgain()
    {
        Bridge b;
        // Selecting the third tab makes it current and brings its window to the front.
        QCOMPARE(b.select(safariTab(9, 1, "https://neuf.example/")), ScriptOutcome::ok(QString()));
        QCOMPARE(b.safari.windows().first().id, 9);
        // A tab that moved within its window is found by its address.
        QCOMPARE(b.select(safariTab(7, 1, "https://trois.example/")), ScriptOutcome::ok(QString()));
        QCOMPARE(b.safari.windows().first().id, 7);
        QCOMPARE(b.safari.windows().first().current, 3);
        // One that went to another window is not.
        QCOMPARE(b.select(safariTab(7, 1, "https://neuf.example/")), ScriptOutcome::ok(SafariBridge::kMoved));
        // Closing where the address changed closes the first tab of the window with the old one.
        QCOMPARE(b.close(safariTab(7, 3, "https://un.example/")), ScriptOutcome::ok(QString()));
        QCOMPARE(b.safari.windows().first().tabs.size(), 2);
        QCOMPARE(b.safari.windows().first().tabs.first().url, QStringLiteral("https://deux.example/"));
        // A window that is gone fails, and changes nothing.
        QCOMPARE(b.close(safariTab(5, 1, "https://deux.example/")).kind, ScriptOutcome::Kind::Failed);

        QCOMPARE(QCoro::waitFor(b.bridge.addToReadingList(QStringLiteral("https://un.example/"))),
                 ScriptOutcome::ok(QString()));
        QCOMPARE(b.safari.readingList(), QStringList{QStringLiteral("https://un.example/")});

        b.bridge.openSafari();
        QCOMPARE(b.applications->opened(), QStringList{SafariBridge::kSafariIdentifier});
        b.applications->setInstalled(SafariBridge::kSafariIdentifier, false);
        b.bridge.openSafari();
        QCOMPARE(b.applications->opened().size(), 1);
        b.bridge.openAutomationSettings();
        QCOMPARE(b.opened, QList<QUrl>{QUrl(SafariBridge::kAutomationSettings)});
    }

    // MARK: - Controller

    void aFreshController()
    {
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
        QCOMPARE(world.bridge->reads.calls(), 2);
        QVERIFY(world.bridge->reads.finish(tabsReading({})));
        QVERIFY(world.bridge->reads.finish(tabsReading({safariTab(1, 1, "u", true)})));
        QVERIFY(world.controller.hasLoaded());
        QCOMPARE(world.controller.tabs().size(), 1);
        world.clock.advance(2999ms);
        QCOMPARE(world.bridge->reads.calls(), 2);
        world.clock.advance(1ms);
        QCOMPARE(world.bridge->reads.calls(), 3);
        // A failed read keeps the tabs.
        QVERIFY(world.bridge->reads.finish({std::nullopt, SafariAvailability::Ready}));
        QCOMPARE(world.controller.tabs().size(), 1);
        world.clock.advance(3s);
        QCOMPARE(world.bridge->reads.calls(), 4);
        // The same tabs again notify nobody.
        QSignalSpy tabs(&world.controller, &SafariController::tabsChanged);
        QVERIFY(world.bridge->reads.finish(tabsReading({safariTab(1, 1, "u", true)})));
        QCOMPARE(tabs.size(), 0);
    }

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
        world.clock.advance(3s);
        QCOMPARE(world.bridge->reads.inFlight(), 1);
        world.controller.select(b);
        QCOMPARE(world.controller.generation(), 1);
        QCOMPARE(world.bridge->acted, QStringList{QStringLiteral("select 1:2:b")});
        // The old read says nothing changed; it is dropped.
        QVERIFY(world.bridge->reads.finish(tabsReading({a, b})));
        QVERIFY(world.bridge->actions.finish(ScriptOutcome::ok(QString())));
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
        QCOMPARE(idsOf(world.controller.tabs()), (QStringList{"1:1:a", "1:2:c", "2:1:d", "2:2:e"}));
        QCOMPARE(world.controller.tabs().at(1).isCurrent, false);
        // Its result is not looked at: a failed close reads again too.
        QVERIFY(world.bridge->actions.finish(ScriptOutcome::failed(QStringLiteral("Erreur."))));
        QCOMPARE(world.bridge->reads.calls(), 2);
    }

    void removingTab()
    {
        const Tabs tabs{safariTab(1, 1, "a"), safariTab(1, 2, "b", true), safariTab(1, 3, "c"), safariTab(2, 2, "x"),
                        safariTab(2, 3, "y")};
        QCOMPARE(idsOf(SafariController::removingTab(tabs, tabs.at(1))),
                 (QStringList{"1:1:a", "1:2:c", "2:2:x", "2:3:y"}));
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
        QCOMPARE(world.controller.currentTab()->id(), QStringLiteral("1:2:b"));
        QCOMPARE(idsOf(world.controller.otherTabs()), (QStringList{"1:1:a", "2:1:c", "2:2:d"}));
    }

    void filteredTabs_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("empty") << "" << QStringList{"1:1:https://cuisine.example/", "1:2:https://gare.example/tarifs",
                                                   "1:3:https://tarte.example/"};
        QTest::newRow("spaces") << " \t" << QStringList{"1:1:https://cuisine.example/", "1:2:https://gare.example/tarifs",
                                                       "1:3:https://tarte.example/"};
        QTest::newRow("title, any case") << "RECETTE" << QStringList{"1:1:https://cuisine.example/"};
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
        QCOMPARE(idsOf(SafariModule::filteredTabs(tabs, filter)), ids);
    }
};

QTEST_GUILESS_MAIN(TestSafariLogic)
#include "tst_safarilogic.moc"
