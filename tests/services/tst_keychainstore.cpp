#include "support/PrivateSession.h"
#include "services/KeychainStore.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>

#include <qcoro/qcorotask.h>

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <glib.h>
#pragma pop_macro("signals")

using namespace zarn;

namespace {

QString valueOf(const KeychainRead& read)
{
    if (!read)
        return QStringLiteral("<error>");
    return read->value_or(QStringLiteral("<absent>"));
}

template<typename T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace

class TestKeychainStore : public QObject {
    Q_OBJECT
private:
    test::PrivateSession m_session;
    bool m_keyringUp = false;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        m_session.exportAddress();
        m_keyringUp = m_session.startKeyring();
        if (!m_keyringUp)
            qWarning() << "no keyring:" << m_session.errorString();
    }

    void storeOverMemory()
    {
        auto backend = std::make_shared<MemoryKeychain>();
        KeychainStore store(QStringLiteral("svc"), backend, std::make_shared<SerialQueue>("test.keychain"));

        QCOMPARE(valueOf(store.readPassword("a")), QStringLiteral("<absent>"));
        QVERIFY(store.writePassword(QString(), "a"));
        QCOMPARE(valueOf(store.readPassword("a")), QStringLiteral("<absent>")); // empty reads as none
        QVERIFY(store.writePassword("one", "a"));
        QVERIFY(store.writePassword("two", "a"));
        QCOMPARE(valueOf(store.readPassword("a")), QStringLiteral("two"));
        QCOMPARE(backend->itemCount(), 1);
        QVERIFY(store.deletePassword("missing"));

        // Background writes run in the order they were queued; the last one wins.
        for (int i = 0; i < 50; ++i)
            store.writePasswordInBackground(QString::number(i), "b");
        store.queue().drain();
        QCOMPARE(valueOf(store.readPassword("b")), QStringLiteral("49"));

        // The main-thread operations resume with the queue's answer.
        QVERIFY(await(store.write("three", "a")));
        QCOMPARE(valueOf(await(store.read("a"))), QStringLiteral("three"));
        QVERIFY(await(store.remove("a")));
        QCOMPARE(valueOf(await(store.read("a"))), QStringLiteral("<absent>"));
    }

    void failuresAreNotAbsence()
    {
        auto backend = std::make_shared<MemoryKeychain>();
        KeychainStore store(QStringLiteral("svc"), backend, std::make_shared<SerialQueue>("test.keychain"));
        QVERIFY(store.writePassword("kept", "token"));

        backend->setFailure(KeychainError{KeychainProblem::Locked, "locked"});
        const KeychainRead locked = store.readPassword("token");
        QVERIFY(!locked);
        QCOMPARE(locked.error().problem, KeychainProblem::Locked);
        QVERIFY(!store.writePassword("lost", "token"));

        // A failed write used to delete first and leave nothing; the old value is still there.
        backend->setFailure(std::nullopt);
        QCOMPARE(valueOf(store.readPassword("token")), QStringLiteral("kept"));
    }

    void secretServiceRoundTrip()
    {
        if (!m_keyringUp)
            QSKIP("gnome-keyring-daemon is not available");
        KeychainStore store = KeychainStore::standard(QStringLiteral("com.zarnplus.test"));

        QCOMPARE(valueOf(store.readPassword("github.token")), QStringLiteral("<absent>"));
        QVERIFY(store.writePassword("ghp_first", "github.token"));
        QCOMPARE(valueOf(store.readPassword("github.token")), QStringLiteral("ghp_first"));
        QVERIFY(store.writePassword("ghp_second", "github.token"));
        QCOMPARE(valueOf(await(store.read("github.token"))), QStringLiteral("ghp_second"));
        QVERIFY(store.writePassword("é 中 ✓", "supabase.email"));
        QCOMPARE(valueOf(store.readPassword("supabase.email")), QStringLiteral("é 中 ✓"));

        QVERIFY(store.deletePassword("github.token"));
        QCOMPARE(valueOf(store.readPassword("github.token")), QStringLiteral("<absent>"));
        QVERIFY(store.deletePassword("github.token"));
    }

    void lockedKeyringKeepsTheOldValue()
    {
        if (!m_keyringUp)
            QSKIP("gnome-keyring-daemon is not available");
        KeychainStore store = KeychainStore::standard(QStringLiteral("com.zarnplus.test"));
        QVERIFY(store.writePassword("before", "supabase.refresh"));

        QVERIFY(test::PrivateSession::setKeyringLocked(true));
        // The keyring answers "not found" for a locked item; the store must not pass that on as
        // an absent secret (the caller would drop its session).
        for (const QString& account : {QStringLiteral("supabase.refresh"), QStringLiteral("never.written")}) {
            const KeychainRead whileLocked = store.readPassword(account);
            QVERIFY2(!whileLocked, qPrintable(account));
            QCOMPARE(whileLocked.error().problem, KeychainProblem::Locked);
        }
        const KeychainWrite written = store.writePassword("after", "supabase.refresh");
        QVERIFY(!written);
        QCOMPARE(written.error().problem, KeychainProblem::Locked);
        QVERIFY(!store.deletePassword("supabase.refresh"));

        QVERIFY(test::PrivateSession::setKeyringLocked(false));
        QCOMPARE(valueOf(store.readPassword("supabase.refresh")), QStringLiteral("before"));
    }

    // The secret service's client lets go of its D-Bus proxies after each answer, and GLib frees
    // what they subscribed with in an idle on the asking thread. A thread that ended with those
    // idles pending lost that memory: the sanitized application reported the leak at a quick quit.
    // An ask, a store and a delete each leave nothing to run on their thread.
    void theKeychainsThreadIsLeftWithNothingToRun()
    {
        if (!m_keyringUp)
            QSKIP("gnome-keyring-daemon is not available");
        KeychainStore store = KeychainStore::standard(QStringLiteral("com.zarnplus.test"));
        const QString account = QStringLiteral("left.behind");
        const std::vector<std::pair<const char*, std::function<void()>>> asks = {
            {"store", [&] { QVERIFY(store.writePassword(QStringLiteral("value"), account)); }},
            {"read", [&] { QCOMPARE(valueOf(store.readPassword(account)), QStringLiteral("value")); }},
            {"delete", [&] { QVERIFY(store.deletePassword(account)); }},
            {"read of nothing", [&] { QCOMPARE(valueOf(store.readPassword(account)), QStringLiteral("<absent>")); }},
        };
        for (const auto& [name, ask] : asks) {
            ask();
            QVERIFY2(!QTest::currentTestFailed(), name);
            bool leftToRun = true;
            store.queue().sync([&leftToRun] { leftToRun = g_main_context_pending(g_main_context_get_thread_default()); });
            QVERIFY2(!leftToRun, name);
        }
    }

    // The secret service's client keeps an object on the thread of its first call. Other queues'
    // work (the clipboard's save, the weather cache) held the shared workers while the keychain
    // was asked: the asks ran on another worker, and the second of them never started, its caller
    // waiting for good.
    void readsWhileOtherQueuesHoldTheirWorkers()
    {
        if (!m_keyringUp)
            QSKIP("gnome-keyring-daemon is not available");
        KeychainStore store = KeychainStore::standard(QStringLiteral("com.zarnplus.test"));
        QVERIFY(store.writePassword("kept", "busy.workers"));

        // More queues than there are idle workers: every one of them is taken, the keychain's
        // first thread among them if it is a shared worker.
        constexpr int kOthers = 6;
        std::vector<std::unique_ptr<SerialQueue>> others;
        QSemaphore held;
        for (int i = 0; i < kOthers; ++i) {
            others.push_back(std::make_unique<SerialQueue>(QStringLiteral("test.other"), SerialQueue::Workers::Shared));
            others.back()->post([&held] { held.acquire(); });
        }
        const auto release = qScopeGuard([&held] { held.release(kOthers); });

        for (int ask = 0; ask < 3; ++ask) {
            std::optional<KeychainRead> answer;
            [](const KeychainStore& store, std::optional<KeychainRead>& answer) -> QCoro::Task<> {
                answer = co_await store.read(QStringLiteral("busy.workers"));
            }(store, answer);
            QTRY_VERIFY2_WITH_TIMEOUT(answer.has_value(), qPrintable(QStringLiteral("ask %1").arg(ask)), 10000);
            QCOMPARE(valueOf(*answer), QStringLiteral("kept"));
        }
    }
};

QTEST_GUILESS_MAIN(TestKeychainStore)
#include "tst_keychainstore.moc"
