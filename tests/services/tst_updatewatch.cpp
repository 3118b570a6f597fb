#include "services/UpdateWatch.h"

#include <QTest>

using namespace zarn;
using Stage = UpdateWatch::Stage;
using Pending = UpdateWatch::Pending;

namespace {

// A watch on fake time whose outward calls are written to a log.
struct Fixture {
    ManualClock clock;
    UpdateWatch watch{clock};
    QStringList log;
    int changes = 0;
    int installs = 0;

    Fixture()
    {
        watch.onChange = [this](const std::optional<Pending>&) { ++changes; };
        watch.onRetry = [this] { log << "retry"; };
        watch.onShowUpdater = [this] { log << "show updater"; };
        watch.onOpenWebsite = [this] { log << "website"; };
        watch.onStalledInstall = [this] { log << "stalled"; };
    }
    std::function<void()> installAction()
    {
        return [this] { ++installs; };
    }
    // Two aborted cycles that each found v, leaving 2 failures.
    void failTwice(const QString& v)
    {
        for (int i = 0; i < 2; ++i) {
            watch.cycleWillStart();
            watch.didFindUpdate(v);
            watch.didAbort();
        }
    }
};

} // namespace

class TestUpdateWatch : public QObject {
    Q_OBJECT
private slots:
    void findingAnUpdateAgain()
    {
        Fixture f;
        f.watch.cycleWillStart();
        f.watch.readyToInstall("2.0", "200", f.installAction());
        f.watch.didFindUpdate("2.0");
        QCOMPARE(f.watch.pending(), (Pending{"2.0", Stage::Ready, 0}));

        f.watch.didAbort();
        QCOMPARE(f.watch.pending(), (Pending{"2.0", Stage::Failed, 1}));
        f.watch.didFindUpdate("2.0");
        QCOMPARE(f.watch.pending(), (Pending{"2.0", Stage::Downloading, 1}));
        // Ready for another version: the failure count starts over.
        f.watch.readyToInstall("2.1", "210", f.installAction());
        QCOMPARE(f.watch.pending(), (Pending{"2.1", Stage::Ready, 0}));
    }

    void abortsCountOnlyWhenTheCycleFoundIt()
    {
        Fixture f;
        f.watch.didFindUpdate("2.0");
        f.watch.cycleWillStart();
        f.watch.didAbort();
        QCOMPARE(f.watch.pending(), (Pending{"2.0", Stage::Failed, 0}));

        f.failTwice("2.0");
        QCOMPARE(f.watch.pending()->failures, 2);
        f.watch.install();
        QCOMPARE(f.log, QStringList{"website"});
    }

    void installByStage_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("installs");
        QTest::addColumn<int>("stage"); // -1: nothing pending
        QTest::newRow("nothing pending") << "" << QStringList{"retry"} << 0 << -1;
        QTest::newRow("downloading") << "found" << QStringList{} << 0 << int(Stage::Downloading);
        QTest::newRow("ready") << "ready" << QStringList{} << 1 << int(Stage::Installing);
        QTest::newRow("needs user") << "shown" << QStringList{"show updater"} << 0 << int(Stage::NeedsUser);
        QTest::newRow("failed once") << "failed" << QStringList{"retry"} << 0 << int(Stage::Downloading);
        QTest::newRow("offered from its download") << "download" << QStringList{"website"} << 0 << int(Stage::Download);
    }
    void installByStage()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, log);
        QFETCH(int, installs);
        QFETCH(int, stage);
        Fixture f;
        f.watch.cycleWillStart();
        if (setup == "found" || setup == "failed")
            f.watch.didFindUpdate("3.0");
        if (setup == "failed")
            f.watch.didAbort();
        if (setup == "ready")
            f.watch.readyToInstall("3.0", "300", f.installAction());
        if (setup == "shown")
            f.watch.willShowUpdate("3.0");
        if (setup == "download")
            f.watch.didFindDownloadOnlyUpdate("3.0");
        f.watch.install();
        QCOMPARE(f.log, log);
        QCOMPARE(f.installs, installs);
        QCOMPARE(f.watch.pending() ? int(f.watch.pending()->stage) : -1, stage);
    }

    void installWhileDownloadingStartsWhenReady()
    {
        Fixture f;
        f.watch.didFindUpdate("2.0");
        f.watch.install();
        QVERIFY(f.watch.wantsInstall());
        QCOMPARE(f.installs, 0);
        f.watch.readyToInstall("2.0", "200", f.installAction());
        QCOMPARE(f.installs, 1);
        QCOMPARE(f.watch.pending()->stage, Stage::Installing);
        QVERIFY(!f.watch.wantsInstall());
    }

    void stalledInstallation()
    {
        Fixture f;
        f.watch.readyToInstall("2.0", "200", f.installAction());
        f.watch.install();
        f.clock.advance(10s);
        f.watch.install(); // a second attempt supersedes the first one's check
        QCOMPARE(f.watch.installAttempt(), 2);
        f.clock.advance(5s);
        QVERIFY(f.log.isEmpty());
        f.clock.advance(10s);
        QCOMPARE(f.log, QStringList{"stalled"});
    }

    void readyWithoutActionRetriesAndRetriesCanBeAbandoned()
    {
        Fixture f;
        f.watch.readyToInstall("2.0", "200", nullptr);
        f.watch.install();
        QCOMPARE(f.log, QStringList{"retry"});
        QCOMPARE(f.watch.pending()->stage, Stage::Downloading);
        QVERIFY(f.watch.awaitingCycle());
        f.watch.abandonRetry();
        QCOMPARE(f.watch.pending(), (Pending{"2.0", Stage::Failed, 0}));
        QVERIFY(!f.watch.wantsInstall());
        // Once a cycle has begun there is nothing to abandon.
        f.watch.install();
        f.watch.cycleWillStart();
        f.watch.abandonRetry();
        QCOMPARE(f.watch.pending()->stage, Stage::Downloading);
    }

    void runEndAndNotFound()
    {
        for (Stage kept : {Stage::Ready, Stage::Installing, Stage::Failed}) {
            Fixture f;
            f.watch.readyToInstall("2.0", "200", f.installAction());
            if (kept == Stage::Installing)
                f.watch.install();
            if (kept == Stage::Failed)
                f.watch.didAbort();
            f.watch.runWillFinish();
            QCOMPARE(f.watch.pending()->stage, kept);
        }
        Fixture f;
        f.watch.willShowUpdate("2.0");
        f.watch.runWillFinish();
        QVERIFY(!f.watch.hasPending());
        f.watch.didFindUpdate("2.0");
        f.watch.didNotFindUpdate();
        QVERIFY(!f.watch.hasPending());
    }

    // An update this copy can't install is offered from its download, never counted as failed:
    // neither when found again, nor when a later check can't reach the feed, nor at a run's end;
    // a feed that no longer offers it takes it away.
    void anUpdateOfferedFromItsDownload()
    {
        Fixture f;
        f.watch.cycleWillStart();
        f.watch.didFindDownloadOnlyUpdate("2.0");
        QCOMPARE(f.watch.pending(), (Pending{"2.0", Stage::Download, 0}));
        f.watch.cycleWillStart();
        f.watch.didFindDownloadOnlyUpdate("2.0");
        f.watch.didAbort();
        f.watch.runWillFinish();
        f.watch.cycleWillStart();
        f.watch.didAbort();
        QCOMPARE(f.watch.pending(), (Pending{"2.0", Stage::Download, 0}));
        QCOMPARE(f.changes, 1);
        f.watch.didFindDownloadOnlyUpdate("2.1");
        QCOMPARE(f.watch.pending(), (Pending{"2.1", Stage::Download, 0}));
        f.watch.didNotFindUpdate();
        QVERIFY(!f.watch.hasPending());
    }

    void changeIsReportedOncePerRealChange()
    {
        Fixture f;
        f.watch.didFindUpdate("2.0");
        f.watch.didFindUpdate("2.0");
        f.watch.runWillFinish();
        f.watch.runWillFinish();
        QCOMPARE(f.changes, 2);
    }

    void relaunchFacts()
    {
        Fixture f;
        f.watch.willInstall("200");
        f.watch.willRelaunch();
        QCOMPARE(f.watch.relaunchBuild(), std::optional<QString>("200"));
        QVERIFY(f.watch.expectsRelaunch());
    }
};

QTEST_GUILESS_MAIN(TestUpdateWatch)
#include "tst_updatewatch.moc"
