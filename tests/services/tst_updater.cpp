#include "services/UpdateWatch.h"
#include "services/Updater.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTest>

using namespace zarn;

namespace {

const QByteArray kFeed = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Zarn+</title>
    <item>
      <title>Version 1.9</title>
      <sparkle:version>190</sparkle:version>
      <enclosure url="https://example.invalid/Zarn+-1.9.dmg" length="1"/>
    </item>
    <item>
      <title>Version 2.0</title>
      <enclosure url="https://example.invalid/Zarn+-2.0.dmg" sparkle:version="200"
                 sparkle:shortVersionString="2.0" length="1"/>
    </item>
    <item><title>No version at all</title></item>
  </channel>
</rss>)";

// Writes down what the updater reports.
class Recorder final : public UpdaterDelegate {
public:
    bool mayPerformUpdateCheck() override { log << "check"; return allowed; }
    void didFindValidUpdate(const AppcastItem& item) override { log << "found " + item.versionText(); }
    void didFindDownloadOnlyUpdate(const AppcastItem& item) override { log << "download " + item.versionText(); }
    void didNotFindUpdate() override { log << "not found"; }
    void didAbort(const UpdaterError& error) override { log << QStringLiteral("abort %1").arg(error.code); }
    void willInstallUpdateOnQuit(const AppcastItem&, std::function<void()>) override { log << "ready"; }
    void willInstallUpdate(const AppcastItem&) override { log << "install"; }
    void willRelaunchApplication() override { log << "relaunch"; }
    void willShowUpdate(const AppcastItem&) override { log << "show"; }
    void updateRunWillFinish() override { log << "finish"; }
    QStringList log;
    bool allowed = true;
};

struct Server {
    QHttpServer http;
    quint16 port = 0;
    Server()
    {
        http.route("/appcast.xml", [] { return QHttpServerResponse("application/rss+xml", kFeed); });
        http.route("/garbage.xml", [] { return QHttpServerResponse("text/plain", "<html><body>oops"); });
        http.route("/empty.xml", [] { return QHttpServerResponse("application/rss+xml", "<rss><channel/></rss>"); });
        // A good feed followed by more blank space than a feed is ever long.
        http.route("/huge.xml", [] {
            return QHttpServerResponse("application/rss+xml",
                                       kFeed + QByteArray(AppcastUpdater::kMaxFeedBytes, ' '));
        });
        port = http.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)); }
};

void run(AppcastUpdater& updater)
{
    auto task = updater.check();
    QCoro::waitFor(task);
}

} // namespace

class TestUpdater : public QObject {
    Q_OBJECT
private slots:
    void checks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QStringList>("log");
        const QString fetch = QStringLiteral("abort %1").arg(UpdaterError::kAppcastFetch);
        QTest::newRow("newer build") << "/appcast.xml" << "100" << QStringList{"check", "download 2.0"};
        QTest::newRow("between the two") << "/appcast.xml" << "195" << QStringList{"check", "download 2.0"};
        QTest::newRow("up to date") << "/appcast.xml" << "200" << QStringList{"check", "not found"};
        QTest::newRow("empty feed") << "/empty.xml" << "100" << QStringList{"check", "not found"};
        QTest::newRow("not found") << "/missing.xml" << "100" << QStringList{"check", fetch};
        QTest::newRow("not an appcast")
            << "/garbage.xml" << "100" << QStringList{"check", QStringLiteral("abort %1").arg(UpdaterError::kAppcastParse)};
        QTest::newRow("past the size cap") << "/huge.xml" << "100" << QStringList{"check", fetch};
        QTest::newRow("no feed") << "" << "100" << QStringList{"check", QStringLiteral("abort %1").arg(UpdaterError::kNoFeed)};
    }
    void checks()
    {
        QFETCH(QString, path);
        QFETCH(QString, build);
        Server server;
        QVERIFY(server.port);
        QNetworkAccessManager network;
        Recorder recorder;
        AppcastUpdater updater(network, path.isEmpty() ? std::nullopt : std::optional(server.url(path)), build, recorder);
        run(updater);
        QTEST(recorder.log, "log");
        QVERIFY(!updater.sessionInProgress());
    }

    void unreachableServer()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QNetworkAccessManager network;
        Recorder recorder;
        AppcastUpdater updater(network, QUrl(QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(port)), "1", recorder);
        run(updater);
        QCOMPARE(recorder.log, (QStringList{"check", QStringLiteral("abort %1").arg(UpdaterError::kAppcastFetch)}));
    }

    // A check the user asked for reported that installing was unavailable at once, without
    // fetching even a configured feed: no window, no message.
    void aCheckTheUserAskedForTellsItsOutcome_data()
    {
        using Kind = UpdateCheckOutcome::Kind;
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("build");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("newer") << "/appcast.xml" << "100" << int(Kind::UpdateAvailable) << "2.0" << true;
        QTest::newRow("same") << "/appcast.xml" << "200" << int(Kind::UpToDate) << "" << true;
        QTest::newRow("garbage") << "/garbage.xml" << "100" << int(Kind::FeedUnreadable) << "" << true;
        // A feed past the size cap used to leave the window saying that it was still looking.
        QTest::newRow("past the size cap") << "/huge.xml" << "100" << int(Kind::FeedUnreadable) << "" << true;
        // A 404 read "ne répond pas".
        QTest::newRow("missing") << "/missing.xml" << "100" << int(Kind::FeedRefused) << "" << true;
        QTest::newRow("unreachable") << "closed" << "100" << int(Kind::FeedUnreachable) << "" << true;
        QTest::newRow("no feed") << "" << "100" << int(Kind::NoFeed) << "" << false;
    }
    void aCheckTheUserAskedForTellsItsOutcome()
    {
        QFETCH(QString, path);
        QFETCH(QString, build);
        QFETCH(int, kind);
        QFETCH(QString, version);
        QFETCH(bool, fetched);
        Server server;
        QVERIFY(server.port);
        std::optional<QUrl> feed;
        if (path == QLatin1String("closed")) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            feed = QUrl(QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(closed.serverPort()));
        } else if (!path.isEmpty()) {
            feed = server.url(path);
        }
        QNetworkAccessManager network;
        Recorder recorder;
        AppcastUpdater updater(network, feed, build, recorder);
        QList<UpdateCheckOutcome> outcomes;
        updater.onUserCheckFinished = [&](const UpdateCheckOutcome& outcome) { outcomes << outcome; };
        updater.checkForUpdates();
        // A second request while the first runs waits for the same outcome.
        if (fetched)
            updater.checkForUpdates();
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), qsizetype(1), 10000);
        QCOMPARE(int(outcomes.first().kind), kind);
        QCOMPARE(outcomes.first().version, version);
        if (kind == int(UpdateCheckOutcome::Kind::FeedUnreachable) || kind == int(UpdateCheckOutcome::Kind::FeedUnreadable))
            QVERIFY(!outcomes.first().detail.isEmpty());
        if (kind == int(UpdateCheckOutcome::Kind::FeedRefused))
            QCOMPARE(outcomes.first().detail, QStringLiteral("le serveur a répondu 404"));
        QCOMPARE(recorder.log.contains(QStringLiteral("check")), fetched);
        // The background checks that follow tell the user nothing.
        run(updater);
        QCOMPARE(outcomes.size(), qsizetype(1));
    }

    void refusedCheckDoesNothing()
    {
        QNetworkAccessManager network;
        Recorder recorder;
        recorder.allowed = false;
        AppcastUpdater updater(network, QUrl("http://127.0.0.1:1/appcast.xml"), "1", recorder);
        run(updater);
        QCOMPARE(recorder.log, QStringList{"check"});
    }

    // The whole road. A found update that can't be installed here was reported as an abort: a
    // silent check left "Réessayer la mise à jour 2.0 — Le premier essai n'a pas abouti" though
    // nothing had been tried, and only a second failure offered the download. Now it is offered
    // at once, a later check that can't reach the feed leaves the offer, and nothing ever claims
    // an installation.
    void watchFollowsTheUpdater()
    {
        Server server;
        QNetworkAccessManager network;
        ManualClock clock;
        UpdateWatch watch(clock);
        QStringList outward;
        watch.onRetry = [&] { outward << "retry"; };
        watch.onOpenWebsite = [&] { outward << "website"; };
        UpdateWatchDelegate delegate(watch);
        AppcastUpdater updater(network, server.url("/appcast.xml"), "100", delegate);

        run(updater);
        QVERIFY(!watch.hasPending()); // changes land on a later turn
        QCoreApplication::processEvents();
        QCOMPARE(watch.pending(), (UpdateWatch::Pending{"2.0", UpdateWatch::Stage::Download, 0}));
        QCOMPARE(updater.offeredDownload(), std::nullopt); // the feed offers only disk images
        watch.install();
        QCOMPARE(outward, QStringList{"website"});

        AppcastUpdater unreachable(network, server.url("/missing.xml"), "100", delegate);
        run(unreachable);
        QCoreApplication::processEvents();
        QCOMPARE(watch.pending(), (UpdateWatch::Pending{"2.0", UpdateWatch::Stage::Download, 0}));
        QVERIFY(!watch.expectsRelaunch());
        QVERIFY(!watch.relaunchBuild());
    }

    // "Ouvrir la page de téléchargement" opened another platform's disk image, and a package offered
    // over plain http as given.
    void usableDownloads_data()
    {
        QTest::addColumn<QString>("enclosure");
        QTest::addColumn<bool>("usable");
        QTest::newRow("a package over https") << "https://downloads.example.org/zarnplus_2.0_amd64.deb" << true;
        QTest::newRow("over http") << "http://downloads.example.org/zarnplus_2.0_amd64.deb" << false;
        QTest::newRow("a disk image") << "https://downloads.example.org/Zarn+-2.0.dmg" << false;
        QTest::newRow("a disk image, in capitals") << "https://downloads.example.org/ZARN+.DMG" << false;
        QTest::newRow("a local file") << "file:///tmp/zarnplus.deb" << false;
        QTest::newRow("another scheme") << "ftp://downloads.example.org/zarnplus.deb" << false;
        QTest::newRow("no host") << "https:///zarnplus.deb" << false;
        QTest::newRow("none") << "" << false;
    }
    void usableDownloads()
    {
        QFETCH(QString, enclosure);
        QFETCH(bool, usable);
        const std::optional<QUrl> download = AppcastUpdater::usableDownload(QUrl(enclosure));
        QCOMPARE(download.has_value(), usable);
        if (usable)
            QCOMPARE(*download, QUrl(enclosure));
    }

    void abortsThatCount_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("counts");
        QTest::newRow("fetch failed") << UpdaterError::kDomain << UpdaterError::kAppcastFetch << true;
        QTest::newRow("no update") << UpdaterError::kDomain << 1001 << false;
        QTest::newRow("cancelled") << UpdaterError::kDomain << 4007 << false;
        QTest::newRow("another domain") << "NSURLErrorDomain" << 2002 << false;
    }
    void abortsThatCount()
    {
        QFETCH(QString, domain);
        QFETCH(int, code);
        ManualClock clock;
        UpdateWatch watch(clock);
        UpdateWatchDelegate delegate(watch);
        delegate.mayPerformUpdateCheck();
        delegate.didFindValidUpdate({.version = "300", .displayVersion = "3.0"});
        delegate.didAbort({.domain = domain, .code = code});
        QCoreApplication::processEvents();
        QCOMPARE(watch.pending()->stage == UpdateWatch::Stage::Failed, UpdateWatchDelegate::counts({domain, code, {}}));
        QTEST(UpdateWatchDelegate::counts({domain, code, {}}), "counts");
    }

    void parsing_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("items");
        QTest::newRow("feed") << kFeed << true << 2;
        QTest::newRow("truncated") << kFeed.left(kFeed.size() / 2) << false << 0;
        QTest::newRow("empty") << QByteArray() << false << 0;
        QTest::newRow("html") << QByteArray("<html><rss/></html>") << false << 0;
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12) << false << 0;
    }
    void parsing()
    {
        QFETCH(QByteArray, document);
        const auto items = parseAppcast(document);
        QTEST(items.has_value(), "ok");
        if (items)
            QTEST(int(items->size()), "items");
    }

    void versions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("numbers, not text") << "1.10" << "1.9" << 1;
        QTest::newRow("missing parts are zero") << "2" << "2.0" << 0;
        QTest::newRow("longer is newer") << "2.0.1" << "2.0" << 1;
        QTest::newRow("pre-release below release") << "2.0.beta" << "2.0.0" << -1;
        QTest::newRow("plain builds") << "99" << "100" << -1;
    }
    void versions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        const auto order = compareVersions(a, b);
        QTEST(order < 0 ? -1 : order > 0 ? 1 : 0, "order");
    }
};

QTEST_GUILESS_MAIN(TestUpdater)
#include "tst_updater.moc"
