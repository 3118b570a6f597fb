// The account store and settings sync against the real account server on a throw-away PostgreSQL
// cluster: the Google sign-in through a runner that follows the authorize page by hand, and two
// machines that keep their settings in step through the server, newer wins.
#include "account/AccountStore.h"
#include "account/SettingsSync.h"
#include "modules/shortcuts/ShortcutsController.h"
#include "modules/tools/NotesStore.h"
#include "panel/PanelLayout.h"
#include "platform/Defaults.h"
#include "platform/Keychain.h"
#include "support/AccountBackend.h"
#include "support/TestDefaults.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <libpq-fe.h>

using namespace zarn;
using namespace zarn::test;

namespace {

const QString kPassword = QStringLiteral("correct horse battery");

template<typename T>
T wait(QCoro::Task<T>&& task)
{
    return QCoro::waitFor(std::move(task));
}
inline void wait(QCoro::Task<>&& task)
{
    QCoro::waitFor(std::move(task));
}

// Stands in for the browser: asks the authorize page and takes where it redirects, unfollowed.
class AuthorizePageRunner final : public WebAuthenticating {
public:
    QCoro::Task<WebAuthenticationResult> authenticate(QUrl url, QString) override
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(m_manager.get(request));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        finished.wait(10'000);
        const QByteArray location = reply->rawHeader("Location");
        if (location.isEmpty())
            co_return std::unexpected(WebAuthenticationError::other(QStringLiteral("no redirect")));
        co_return QUrl::fromEncoded(location);
    }

private:
    QNetworkAccessManager m_manager;
};

// One machine: its settings, keychain, account store and sync, all on the real server.
struct Machine {
    SystemClock clock;
    TestDefaults defaults;
    std::shared_ptr<MemoryKeychain> items = std::make_shared<MemoryKeychain>();
    AuthorizePageRunner runner;
    AccountStore store;
    NotesStore notes{defaults.get()};
    ShortcutsController shortcuts{clock, *defaults, std::make_unique<ShortcutsBridge>()};
    PanelLayout layout{*defaults};
    SettingsSync sync;

    explicit Machine(const QUrl& server)
        : store({.clock = clock,
                 .client = client(server),
                 .authorizer = runner,
                 .defaults = *defaults,
                 .keychain = KeychainStore(QStringLiteral("com.zarnplus.ZarnPlus"), items,
                                           std::make_shared<SerialQueue>(QStringLiteral("live.keychain")))}),
          sync({.clock = clock,
                .account = store,
                .client = client(server),
                .notes = notes,
                .shortcuts = shortcuts,
                .layout = layout,
                .defaults = *defaults})
    {
        sync.watchLocalChanges();
    }

    SupabaseClient client(const QUrl& server)
    {
        return SupabaseClient(server.toString(), QString::fromLatin1(AccountBackend::kAnonKey),
                              SupabaseClient::applicationTransport(clock), clock);
    }
    // A local edit that is not reported: only the stamp the test writes says when it was made.
    void editQuietly(const QString& note)
    {
        const auto report = std::exchange(notes.onChange, {});
        notes.setText(note);
        notes.onChange = report;
    }
};

} // namespace

class TestAccountLive : public QObject {
    Q_OBJECT

    AccountBackend backend;

    // Runs SQL on the cluster as its owner; empty on success, the error otherwise.
    QString runSql(const QString& sql)
    {
        PGconn* connection = PQconnectdb(backend.connectionString().toUtf8().constData());
        QString error;
        if (PQstatus(connection) != CONNECTION_OK) {
            error = QString::fromUtf8(PQerrorMessage(connection));
        } else {
            PGresult* result = PQexec(connection, sql.toUtf8().constData());
            if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK)
                error = QString::fromUtf8(PQresultErrorMessage(result));
            PQclear(result);
        }
        PQfinish(connection);
        return error;
    }

    // The row as the server has it now.
    SettingsPayload row(Machine& machine)
    {
        const std::optional<QString> token = wait(machine.store.validAccessToken());
        const auto rows = wait(machine.store.client().restGet<SettingsPayload>(
            QStringLiteral("user_settings?user_id=eq.") + machine.store.session()->userID, *token));
        if (!rows || rows->isEmpty())
            return {};
        return rows->first();
    }

    // A new account made on `a` and signed in on `b` too.
    static bool signInBoth(Machine& a, Machine& b, const QString& prefix)
    {
        const QString email = QStringLiteral("%1.%2@zarnplus.test").arg(prefix, QUuid::createUuid().toString(QUuid::Id128).left(12));
        wait(a.store.signUp(email, kPassword));
        wait(b.store.signIn(email, kPassword));
        return a.store.hasSession() && b.store.hasSession();
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(backend.adoptFixtureOrStart(&error), qPrintable(error));
    }

    void googleSignIn_data()
    {
        QTest::addColumn<int>("server");
        QTest::addColumn<QString>("message");
        QTest::newRow("open") << 0 << QString();
        QTest::newRow("switched off") << 1 << QStringLiteral("La connexion Google n'est pas activée sur le service");
        QTest::newRow("refused") << 2 << QString::fromUtf8(AccountBackend::kGoogleError);
    }
    void googleSignIn()
    {
        QFETCH(int, server);
        QFETCH(QString, message);
        Machine machine(server == 0 ? backend.openURL() : server == 1 ? backend.confirmingURL() : backend.refusingURL());
        wait(machine.store.signInWithGoogle());
        QCOMPARE(machine.store.errorMessage(), message);
        QCOMPARE(machine.store.hasSession(), message.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(machine.store.email(), QString::fromLatin1(AccountBackend::kGoogleUser));
            QVERIFY(!machine.store.session()->userID.isEmpty());
            // Its profile was read, and the session restores on the next launch.
            QVERIFY(machine.store.profile());
            QCOMPARE(machine.store.profile()->id, machine.store.session()->userID);
        }
    }

    void signInRegistersAndSignOutRevokes()
    {
        Machine machine(backend.openURL());
        const QString email = QStringLiteral("dev.%1@zarnplus.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        wait(machine.store.signUp(email, kPassword));
        QCOMPARE(machine.store.stateKind(), AccountState::Kind::SignedIn);
        QCOMPARE(machine.store.profile()->email, std::optional(email));
        wait(machine.store.registerDevice(QStringLiteral("1.0")));
        const std::optional<QString> token = wait(machine.store.validAccessToken());
        const auto body = wait(machine.store.client().send(QStringLiteral("/rest/v1/devices?select=device_id,name"), "GET",
                                                           *token, std::nullopt));
        QVERIFY(body);
        QVERIFY2(body->data.contains(machine.store.deviceID().toUtf8()), body->data.constData());
        const QString refresh = machine.store.session()->refreshToken;
        wait(machine.store.signOut());
        QVERIFY(!machine.store.hasSession());
        QCOMPARE(wait(machine.store.client().refresh(refresh)).error(), SupabaseError::invalidCredentials());
    }

    // A server restarted with another token secret refuses the tokens it signed before: the
    // application refreshes (its refresh token is still good) and its sync goes on, signed in.
    void aServerWithANewSecretCostsOnlyARefresh()
    {
        QString error;
        AccountServerProcess server;
        const QStringList options{QStringLiteral("--auto-confirm")};
        QVERIFY2(server.start(backend.connectionString(), options, &error), qPrintable(error));
        const QString port = QString::number(server.port());
        Machine machine(server.url());
        const QString email = QStringLiteral("secret.%1@zarnplus.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        wait(machine.store.signUp(email, kPassword));
        QVERIFY(machine.store.hasSession());
        const QString before = machine.store.session()->accessToken;

        QProcessEnvironment environment = AccountServerProcess::defaultEnvironment();
        environment.insert(QStringLiteral("ZARNPLUS_ACCOUNTS_JWT_SECRET"), QStringLiteral("another-secret-after-the-restart-0123456789"));
        QVERIFY2(server.start(backend.connectionString(), options + QStringList{QStringLiteral("--port"), port}, &error,
                              environment),
                 qPrintable(error));
        QCOMPARE(QString::number(server.port()), port);

        machine.editQuietly(QStringLiteral("après le redémarrage"));
        QCOMPARE(wait(machine.sync.sync(true)), SettingsSync::Outcome::Synced);
        QVERIFY(machine.store.hasSession());
        QVERIFY(machine.store.session()->accessToken != before);
        QVERIFY(!machine.sync.lastError());
    }

    void twoMachinesKeepTheNewerSettings()
    {
        Machine a(backend.openURL());
        Machine b(backend.openURL());
        QVERIFY(signInBoth(a, b, QStringLiteral("pair")));
        const QString userID = a.store.session()->userID;

        // No row yet: the first sync uploads, and the stamp becomes the row's time.
        a.layout.applyRemote({QStringLiteral("music")}, {});
        QCOMPARE(wait(a.sync.sync(true)), SyncOutcome::Kind::Synced);
        SettingsPayload stored = row(a);
        QCOMPARE(stored.homeOrder, QStringList{QStringLiteral("music")});
        QVERIFY(stored.updatedAt);
        QCOMPARE(a.sync.localStamp(), stored.updatedAt);

        // An edit on A goes up after the debounce; B applies it and takes the row's time.
        a.notes.setText(QStringLiteral("Acheter du pain"));
        a.layout.setHidden(QStringLiteral("weather"), true);
        a.layout.setHidden(QStringLiteral("clipboard"), true);
        QTRY_COMPARE_WITH_TIMEOUT(row(a).notes, QStringLiteral("Acheter du pain"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!a.sync.isSyncing() && a.sync.localStamp() == row(a).updatedAt, 10000);
        stored = row(a);
        QCOMPARE(stored.homeHidden, (QStringList{QStringLiteral("clipboard"), QStringLiteral("weather")}));
        QCOMPARE(wait(b.sync.sync(true)), SyncOutcome::Kind::Synced);
        QCOMPARE(b.notes.text(), QStringLiteral("Acheter du pain"));
        QCOMPARE(b.layout.hiddenList(), (QStringList{QStringLiteral("clipboard"), QStringLiteral("weather")}));
        QCOMPARE(b.sync.localStamp(), stored.updatedAt);
        QVERIFY(!b.sync.hasPendingPush());

        // Equal times: nothing is applied or uploaded.
        b.editQuietly(QStringLiteral("local only"));
        QCOMPARE(wait(b.sync.sync(true)), SyncOutcome::Kind::Synced);
        QCOMPARE(b.notes.text(), QStringLiteral("local only"));
        QCOMPARE(row(a).updatedAt, stored.updatedAt);

        // A later local stamp: the local settings go up.
        b.sync.writeLocalStamp(stored.updatedAt->addSecs(1));
        QCOMPARE(wait(b.sync.sync(true)), SyncOutcome::Kind::Synced);
        QCOMPARE(row(a).notes, QStringLiteral("local only"));
        QCOMPARE(b.sync.localStamp(), row(a).updatedAt);

        // A stamp of another owner does not count, however late: the row wins.
        a.editQuietly(QStringLiteral("brouillon d'un autre"));
        a.defaults->set(SettingsSync::kOwnerKey, QStringLiteral("someone-else"));
        a.defaults->set(SettingsSync::kStampKey, QDateTime::currentDateTimeUtc().addDays(1));
        QCOMPARE(wait(a.sync.sync(true)), SyncOutcome::Kind::Synced);
        QCOMPARE(a.notes.text(), QStringLiteral("local only"));

        // A row whose time is null is never applied, and never overwritten by a sync.
        const QString sqlError = runSql(
            QStringLiteral("ALTER TABLE public.user_settings ALTER COLUMN updated_at DROP NOT NULL;"
                           "BEGIN;"
                           "ALTER TABLE public.user_settings DISABLE TRIGGER user_settings_updated_at;"
                           "UPDATE public.user_settings SET notes = 'écrit en SQL', updated_at = NULL WHERE user_id = '%1';"
                           "ALTER TABLE public.user_settings ENABLE TRIGGER user_settings_updated_at;"
                           "COMMIT;")
                .arg(userID));
        QVERIFY2(sqlError.isEmpty(), qPrintable(sqlError));
        for (Machine* machine : {&a, &b}) {
            machine->sync.writeLocalStamp(std::nullopt);
            QCOMPARE(wait(machine->sync.sync(true)), SyncOutcome::Kind::Synced);
            QCOMPARE(machine->notes.text(), QStringLiteral("local only"));
        }
        stored = row(a);
        QCOMPARE(stored.notes, QStringLiteral("écrit en SQL"));
        QVERIFY(!stored.updatedAt);
    }

    // A quick note larger than the service takes used to stop every upload from its machine (413),
    // and a row near the bound, whose answer is larger than the upload, could not be read back:
    // both machines' syncs failed. Now the note alone stays on its machine, whole, and says so; the
    // other settings sync, and a newer row from the other machine does not replace the note.
    void aNoteTooLargeForTheRowStaysOnItsMachine()
    {
        Machine a(backend.openURL());
        Machine b(backend.openURL());
        QVERIFY(signInBoth(a, b, QStringLiteral("big")));
        const QString userID = a.store.session()->userID;

        // A note that makes the upload exactly as large as the service takes; its answer, the
        // stamped row, is a little larger.
        SettingsPayload empty = a.sync.localPayload(userID);
        empty.notes.clear();
        const qsizetype base = rest::encode(empty)->size();
        const QString atTheBound(SettingsSync::kMaxUploadBytes - base, u'n');
        a.editQuietly(atTheBound);
        a.sync.writeLocalStamp(QDateTime::currentDateTimeUtc());
        QCOMPARE(wait(a.sync.sync(true)), SyncOutcome::Kind::Synced);
        QVERIFY(!a.sync.lastError());
        QVERIFY(!a.notes.isLocalOnly());
        QCOMPARE(wait(b.sync.sync(true)), SyncOutcome::Kind::Synced);
        QCOMPARE(b.notes.text().size(), atTheBound.size());
        QVERIFY(!b.notes.isLocalOnly());

        // One character more: the note stays here, the hidden module still goes up after the
        // debounce, as any edit does.
        const QString tooLarge = atTheBound + u'!';
        a.notes.setText(tooLarge);
        a.layout.setHidden(QStringLiteral("weather"), true);
        QTRY_COMPARE_WITH_TIMEOUT(row(a).homeHidden, QStringList{QStringLiteral("weather")}, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!a.sync.isSyncing() && a.sync.localStamp() == row(a).updatedAt, 10000);
        QCOMPARE(row(a).notes.size(), atTheBound.size());
        QVERIFY(a.notes.isLocalOnly());
        QVERIFY(!a.sync.lastError());
        QCOMPARE(a.notes.text(), tooLarge);

        // A newer row from the other machine: its settings come down, the note stays whole.
        QCOMPARE(wait(b.sync.sync(true)), SyncOutcome::Kind::Synced);
        b.layout.setHidden(QStringLiteral("clipboard"), true);
        QTRY_COMPARE_WITH_TIMEOUT(row(b).homeHidden, (QStringList{QStringLiteral("clipboard"), QStringLiteral("weather")}), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!b.sync.isSyncing() && b.sync.localStamp() == row(b).updatedAt, 10000);
        QCOMPARE(wait(a.sync.sync(true)), SyncOutcome::Kind::Synced);
        QCOMPARE(a.layout.hiddenList(), (QStringList{QStringLiteral("clipboard"), QStringLiteral("weather")}));
        QCOMPARE(a.notes.text(), tooLarge);
        QVERIFY(a.notes.isLocalOnly());

        // Cleared, the note travels again at once.
        a.notes.setText(QString());
        QVERIFY(!a.notes.isLocalOnly());
        QTRY_COMPARE_WITH_TIMEOUT(row(a).notes, QString(), 10000);
        QVERIFY(!a.sync.lastError());
    }
};

QTEST_GUILESS_MAIN(TestAccountLive)
#include "tst_live.moc"
