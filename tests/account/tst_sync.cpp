// Settings sync in fake time over a scripted backend: the debounce, the throttle, applying a row
// with the change reports muted, and what a failed or cancelled upload leaves.
#include "AccountTesting.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

// Lets isNewerComparesMilliseconds keep optional dates in its data table, whose columns are stored
// as meta-types.
Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

// Ends inside the query string so that it matches a download whatever columns it selects, and
// cannot match an upload, which goes to the same path without a query.
const QString kSettingsGet = QStringLiteral("/rest/v1/user_settings?select=");
const QString kSettingsPost = QStringLiteral("/rest/v1/user_settings");

// Compares the whole target, so a download of the same table does not count. A plain function,
// because uploads() hands it to std::count_if as the predicate.
bool isUpload(const ScriptedRequest& request)
{
    return request.method == "POST" && request.target() == kSettingsPost;
}

// The backend's answer to an upload: the row as written, stamped.
HTTPReply writtenRow(const QByteArray& body, const QString& updatedAt)
{
    // Echoes what was sent and adds or replaces updated_at, so the answer agrees with the upload
    // whatever the test edited. The row goes back inside an array.
    QJsonObject row = QJsonDocument::fromJson(body).object();
    row.insert(QStringLiteral("updated_at"), updatedAt);
    return ScriptedTransport::json(201, QJsonArray{row});
}

// A signed-in world with the settings sync on top. The base is built first, so its clock, defaults
// and store exist when machine takes them; sync refers into machine and has to stay declared after
// it.
struct SyncWorld : AccountWorld {
    SyncMachine machine{clock, *defaults, *store, client()};
    SettingsSync& sync = machine.sync;

    SyncWorld()
    {
        // The session is stored and the script set before bootstrap runs, so that it finds the
        // session and any request it makes gets an answer.
        storeSession(3 * 3600);
        transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            // Uploads come back with a fixed time, which lets a test tell the backend's stamp from
            // the fake clock's. Everything else gets an empty list, meaning no row is stored yet.
            if (isUpload(request))
                return writtenRow(request.body, QStringLiteral("2026-03-01T09:00:05.123Z"));
            return ScriptedTransport::json(200, QJsonArray());
        };
        run(store->bootstrap());
    }
    // Counts every upload the transport recorded, including one cancelled before its answer.
    qsizetype uploads() const
    {
        return std::count_if(transport->requests().cbegin(), transport->requests().cend(), isUpload);
    }
};

} // namespace

class TestSettingsSync : public QObject {
    Q_OBJECT

private slots:
    // The edits fall at 0, 100, ... 900 ms and the loop leaves the clock at 1000 ms. Adding 1399
    // ms gives 2399, which is 1499 after the last edit, and one more reaches 1500. A delay counted
    // from the first edit would have fired during the 1399 ms step.
    void aBurstOfEditsUploadsOnce()
    {
        SyncWorld world;
        for (int i = 1; i <= 10; ++i) {
            world.machine.notes.setText(QStringLiteral("Acheter du pain").left(i));
            // The stamp is already there before the clock moves: it records the edit, not the
            // later upload.
            QCOMPARE(world.defaults->date(SettingsSync::kStampKey), std::optional(world.clock.wallNow()));
            world.clock.advance(100ms);
        }
        world.clock.advance(1399ms);
        QCOMPARE(world.uploads(), 0);
        world.clock.advance(1ms);
        QVERIFY(world.settle([&] { return world.uploads() == 1 && !world.sync.isSyncing(); }));
        // Time for a second upload to show itself, for instance one set off by storing the
        // backend's stamp.
        world.clock.advance(10s);
        QCOMPARE(world.uploads(), 1);
        const QJsonObject sent = QJsonDocument::fromJson(world.transport->requestsTo(kSettingsPost).first().body).object();
        QCOMPARE(sent.value(u"notes").toString(), QStringLiteral("Acheter du"));
        // The stamp becomes the backend's time of the write.
        QCOMPARE(world.sync.localStamp(),
                 std::optional(QDateTime(QDate(2026, 3, 1), QTime(9, 0, 5, 123), Qt::UTC)));
        QVERIFY(world.sync.lastSync());
        QVERIFY(!world.sync.lastError());
    }

    // Compares the exact bytes. "weather" is hidden before "clipboard" but comes second in the
    // body, and the empty notes and home_order are sent rather than left out.
    void theUploadCarriesTheSettingsSorted()
    {
        SyncWorld world;
        world.defaults->set(SettingsSync::kMusicSourceKey, QStringLiteral("appleMusic"));
        world.machine.shortcuts.setFavorites({QStringLiteral("Minuteur")});
        world.machine.layout.setHidden(QStringLiteral("weather"), true);
        world.machine.layout.setHidden(QStringLiteral("clipboard"), true);
        // The edits above share one instant of the fake clock, so a single delay covers them and
        // they leave in one upload.
        world.clock.advance(SettingsSync::kPushDelay);
        QVERIFY(world.settle([&] { return world.uploads() == 1; }));
        QCOMPARE(world.transport->requestsTo(kSettingsPost).first().body,
                 QByteArray(R"({"home_hidden":["clipboard","weather"],"home_order":[],"music_source":"appleMusic",)"
                            R"("notes":"","shortcuts_favorites":["Minuteur"],"user_id":"user-1"})"));
    }

    void theThrottleCountsFromTheLastDownload_data()
    {
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("downloads");
        // The limit is inclusive: 100 ms short of 30 s the sync is skipped, at exactly 30 s it
        // downloads. Force goes through with no time passed at all.
        QTest::newRow("29.9 s") << 29900 << false << false;
        QTest::newRow("30 s") << 30000 << false << true;
        QTest::newRow("forced at once") << 0 << true << true;
    }
    void theThrottleCountsFromTheLastDownload()
    {
        QFETCH(int, afterMs);
        QFETCH(bool, force);
        QFETCH(bool, downloads);
        SyncWorld world;
        // Sets the time the throttle counts from. Its own download is in the count taken next, so
        // the difference below belongs to the second sync alone.
        QCOMPARE(world.run(world.sync.sync(true)), SyncOutcome::Kind::Synced);
        const qsizetype before = world.transport->requestsTo(kSettingsGet).size();
        world.clock.advance(std::chrono::milliseconds(afterMs));
        const SyncOutcome::Kind outcome = world.run(world.sync.sync(force));
        QCOMPARE(world.transport->requestsTo(kSettingsGet).size() - before, downloads ? 1 : 0);
        QCOMPARE(outcome, downloads ? SyncOutcome::Kind::Synced : SyncOutcome::Kind::Skipped);
    }

    void applyWritesTheRowWithTheReportsMuted()
    {
        SyncWorld world;
        // Starts with the key absent, to see that applying a row without a chosen music source
        // does not create it.
        world.defaults->remove(SettingsSync::kMusicSourceKey);
        SettingsPayload row;
        row.userId = QStringLiteral("user-1");
        row.notes = QStringLiteral("Appeler Zoé");
        row.shortcutsFavorites = {QStringLiteral("Minuteur")};
        // The repeated "music" is dropped on applying and the first occurrence keeps its place, so
        // the order read back is music, focus.
        row.homeOrder = {QStringLiteral("music"), QStringLiteral("music"), QStringLiteral("focus")};
        row.homeHidden = {QStringLiteral("weather")};
        row.updatedAt = QDateTime(QDate(2026, 2, 1), QTime(8, 0), Qt::UTC);
        world.sync.apply(row);
        QCOMPARE(world.machine.notes.text(), row.notes);
        QCOMPARE(world.machine.shortcuts.favorites(), row.shortcutsFavorites);
        QCOMPARE(world.machine.layout.order(), (QStringList{QStringLiteral("music"), QStringLiteral("focus")}));
        QCOMPARE(world.machine.layout.hiddenList(), QStringList{QStringLiteral("weather")});
        // "spotify" is what an absent key means: it stays absent.
        QVERIFY(!world.defaults->contains(SettingsSync::kMusicSourceKey));
        // The stamp is the row's, not now, and nothing goes back up.
        QCOMPARE(world.sync.localStamp(), row.updatedAt);
        QVERIFY(!world.sync.hasPendingPush());
        // Well past the 1.5 s delay of an edit: an upload scheduled by the writes above would have
        // gone out by now.
        world.clock.advance(5s);
        QCOMPARE(world.uploads(), 0);

        // A source other than the default does get written, so the absent key above is not just a
        // field that apply ignores.
        row.musicSource = QStringLiteral("appleMusic");
        world.sync.apply(row);
        QCOMPARE(world.defaults->string(SettingsSync::kMusicSourceKey), std::optional(QStringLiteral("appleMusic")));
    }

    // A sync whose upload failed used to report success: its time set, the upload's error cleared.
    void aFailedUploadKeepsItsError()
    {
        SyncWorld world;
        // The empty download is what leads the sync on to its upload, and the upload is then
        // refused with a message of the backend's own.
        world.transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (isUpload(request))
                return errorAnswer(500, {{QStringLiteral("message"), QStringLiteral("disque plein")}});
            return ScriptedTransport::json(200, QJsonArray()); // no row: the sync uploads
        };
        world.machine.notes.setText(QStringLiteral("brouillon"));
        // Taken after the edit, which sets it. A successful upload would replace it with the
        // backend's time; a failed one has to leave it alone.
        const std::optional<QDateTime> stamp = world.sync.localStamp();
        QCOMPARE(world.run(world.sync.sync(true)), SyncOutcome::Kind::Failed);
        QCOMPARE(world.sync.lastError(), std::optional(QStringLiteral("disque plein")));
        QVERIFY(!world.sync.lastSync());
        QVERIFY(!world.sync.isSyncing());
        QCOMPARE(world.sync.localStamp(), stamp);
        // The download itself succeeded: the throttle counts from it.
        QVERIFY(world.sync.lastPull);
    }

    // One reply fails in the network. The other two arrive with status 200 but cannot be read as a
    // row: the first lacks user_id, the second has a day without a time.
    void aFailedDownloadChangesNothingElse_data()
    {
        QTest::addColumn<CannedReply>("answer");
        QTest::addColumn<QString>("error");
        QTest::newRow("offline") << CannedReply{ScriptedTransport::failure(URLError::NotConnectedToInternet)}
                                 << QStringLiteral("Pas de connexion");
        QTest::newRow("row without user_id") << CannedReply{ScriptedTransport::answer(200, R"([{"notes":"x"}])")}
                                             << QStringLiteral("Synchronisation impossible");
        QTest::newRow("unreadable date")
            << CannedReply{ScriptedTransport::answer(200, R"([{"user_id":"user-1","updated_at":"2026-03-01"}])")}
            << QStringLiteral("Synchronisation impossible");
    }
    void aFailedDownloadChangesNothingElse()
    {
        QFETCH(CannedReply, answer);
        QFETCH(QString, error);
        SyncWorld world;
        // Set after the world's constructor, so bootstrap has had its normal answers and the bad
        // reply meets the sync.
        world.transport->respond = [answer](const ScriptedRequest&) { return answer.reply; };
        QCOMPARE(world.run(world.sync.sync(true)), SyncOutcome::Kind::Failed);
        QCOMPARE(world.sync.lastError(), std::optional(error));
        // Unlike a failed upload, a failed download leaves no time for the throttle to count from.
        QVERIFY(!world.sync.lastPull);
        QVERIFY(!world.sync.lastSync());
        QCOMPARE(world.machine.notes.text(), QString());
    }

    // An edit that cancels an upload already on its way used to leave "Pas de connexion" behind.
    void aCancelledUploadLeavesNoError()
    {
        SyncWorld world;
        // Returning no reply leaves the request held, so the upload stays under way until the test
        // finishes or cancels it.
        world.transport->respond = [](const ScriptedRequest&) -> std::optional<HTTPReply> { return std::nullopt; };
        world.machine.notes.setText(QStringLiteral("a"));
        world.clock.advance(SettingsSync::kPushDelay);
        QVERIFY(world.settle([&] { return world.transport->held() == 1; }));
        QVERIFY(world.sync.isSyncing());
        // The cancelling happens inside this call: the checks that follow neither advance the
        // clock nor wait.
        world.machine.notes.setText(QStringLiteral("ab"));
        QCOMPARE(world.transport->held(), 0);
        QVERIFY(!world.sync.lastError());
        QVERIFY(!world.sync.isSyncing());
        // The second edit starts a full delay of its own, after which a new upload is held.
        world.clock.advance(SettingsSync::kPushDelay);
        QVERIFY(world.settle([&] { return world.transport->held() == 1; }));
        world.transport->finish(writtenRow(world.transport->heldRequest().body, QStringLiteral("2026-03-01T09:00:05.000Z")));
        QVERIFY(world.settle([&] { return world.sync.lastSync().has_value(); }));
        QVERIFY(!world.sync.lastError());
        // The cancelled upload and the finished one.
        QCOMPARE(world.uploads(), 2);
    }

    void withoutASessionNothingHappens()
    {
        SyncWorld world;
        world.run(world.store->signOut());
        // Counted after signing out, so requests made by the sign-out itself do not matter to the
        // comparison at the end.
        const qsizetype sent = world.transport->requests().size();
        world.machine.notes.setText(QStringLiteral("hors ligne"));
        // The edit is stamped for no account, and not sent.
        QCOMPARE(world.defaults->string(SettingsSync::kOwnerKey), std::optional(QString()));
        QCOMPARE(world.run(world.sync.sync(true)), SyncOutcome::Kind::Skipped);
        QCOMPARE(world.run(world.sync.push()), SyncOutcome::Kind::Skipped);
        // The third way in, after a forced sync and a direct push. The 5 s that follow also
        // outlast the delay of the edit above.
        world.sync.syncIfSignedIn();
        world.clock.advance(5s);
        QCOMPARE(world.transport->requests().size(), sent);
        QVERIFY(!world.sync.lastError());
    }

    void isNewerComparesMilliseconds_data()
    {
        QTest::addColumn<std::optional<QDateTime>>("a");
        QTest::addColumn<std::optional<QDateTime>>("b");
        QTest::addColumn<bool>("newer");
        // Half a second in, so that one millisecond more stays within the same second: a
        // comparison in whole seconds would call 500 and 501 ms a tie.
        const QDateTime t(QDate(2026, 3, 1), QTime(9, 0, 0, 500), Qt::UTC);
        QTest::newRow("none is never newer") << std::optional<QDateTime>() << std::optional(t) << false;
        QTest::newRow("anything beats none") << std::optional(t) << std::optional<QDateTime>() << true;
        // The same instant written as 10:00:00.500 at one hour's offset. Instants are compared,
        // not clock readings, and equal ones are not newer.
        QTest::newRow("tie") << std::optional(t) << std::optional(t.toOffsetFromUtc(3600)) << false;
        QTest::newRow("a millisecond later") << std::optional(t.addMSecs(1)) << std::optional(t) << true;
        QTest::newRow("earlier") << std::optional(t) << std::optional(t.addSecs(1)) << false;
    }
    void isNewerComparesMilliseconds()
    {
        QFETCH(std::optional<QDateTime>, a);
        QFETCH(std::optional<QDateTime>, b);
        QFETCH(bool, newer);
        QCOMPARE(SettingsSync::isNewer(a, b), newer);
    }
};

// No windows here, so a core application is enough; it still provides the event loop.
QTEST_GUILESS_MAIN(TestSettingsSync)
#include "tst_sync.moc"
