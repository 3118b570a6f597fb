#pragma once

// A store and a sync over a scripted backend, a keychain in memory and fake time.
#include "account/AccountStore.h"
#include "account/SettingsSync.h"
#include "modules/shortcuts/ShortcutsController.h"
#include "modules/tools/NotesStore.h"
#include "panel/PanelLayout.h"
#include "platform/Defaults.h"
#include "platform/Keychain.h"
#include "support/ScriptedTransport.h"
#include "support/TestDefaults.h"

#include <QJsonArray>
#include <QTest>
#include <QJsonObject>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace zarn::test {

// An answer for a table of cases (none: the request is held, so it times out). The reply itself
// cannot be a column: a metatype needs a comparison its error type does not have.
struct CannedReply {
    std::optional<HTTPReply> reply;
};

// A web sign-in that answers what the test set, counting its runs; with `waits`, it answers only
// once cancelled, as a browser left open would.
class ScriptedWebSignIn final : public WebAuthenticating {
public:
    WebAuthenticationResult result = std::unexpected(WebAuthenticationError::cancelled());
    int runs = 0;
    int cancels = 0;
    bool waits = false;
    QUrl lastURL;
    QCoro::Task<WebAuthenticationResult> authenticate(QUrl url, QString) override
    {
        ++runs;
        lastURL = url;
        if (waits)
            co_await Wait{this};
        co_return result;
    }
    void cancel() override
    {
        ++cancels;
        if (std::coroutine_handle<> handle = std::exchange(m_waiting, {})) {
            result = std::unexpected(WebAuthenticationError::cancelled());
            handle.resume();
        }
    }

private:
    struct Wait {
        ScriptedWebSignIn* runner;
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<> handle) { runner->m_waiting = handle; }
        void await_resume() const {}
    };
    std::coroutine_handle<> m_waiting;
};

// An access token carrying these claims (unsigned: the application never checks the signature).
inline QString tokenWithClaims(const QJsonObject& claims)
{
    const auto part = [](const QByteArray& bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return QString::fromLatin1(part(R"({"alg":"HS256","typ":"JWT"})") + '.'
                               + part(QJsonDocument(claims).toJson(QJsonDocument::Compact)) + '.' + part("sig"));
}

// A token answer of the backend.
inline HTTPReply tokenAnswer(const QString& access, const QString& refresh, int expiresIn = 3600,
                             const QString& userID = QStringLiteral("user-1"),
                             const QString& email = QStringLiteral("ada@zarnplus.test"))
{
    QJsonObject answer{{QStringLiteral("access_token"), access},
                       {QStringLiteral("refresh_token"), refresh},
                       {QStringLiteral("expires_in"), expiresIn}};
    if (!userID.isEmpty())
        answer.insert(QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), userID}, {QStringLiteral("email"), email}});
    return ScriptedTransport::json(200, answer);
}

inline HTTPReply errorAnswer(int status, const QJsonObject& body)
{
    return ScriptedTransport::json(status, body);
}

struct AccountWorld {
    ManualClock clock;
    TestDefaults defaults;
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    std::shared_ptr<MemoryKeychain> keychainItems = std::make_shared<MemoryKeychain>();
    std::shared_ptr<SerialQueue> queue = std::make_shared<SerialQueue>(QStringLiteral("test.keychain"));
    KeychainStore keychain{QStringLiteral("com.zarnplus.ZarnPlus"), keychainItems, queue};
    ScriptedWebSignIn webSignIn;
    std::optional<QString> hostName = QStringLiteral("Poste de Zoé");
    // The debug trace, on: its file exists.
    QTemporaryDir traceFolder;
    QString tracePath = traceFolder.filePath(QStringLiteral("zarnplus.log"));
    std::unique_ptr<AccountStore> store;

    explicit AccountWorld(const QString& baseURL = QStringLiteral("https://accounts.zarnplus.test"))
    {
        QFile(tracePath).open(QIODevice::WriteOnly);
        clock.setWallTime(QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
        makeStore(baseURL);
    }

    // A new store in place of the world's, its bootstrap's requests waiting on `beforeFirstRequest`.
    void makeStore(const QString& baseURL = QStringLiteral("https://accounts.zarnplus.test"),
                   std::function<QCoro::Task<>()> beforeFirstRequest = {})
    {
        store = std::make_unique<AccountStore>(AccountStore::Dependencies{
            .clock = clock,
            .client = client(baseURL),
            .authorizer = webSignIn,
            .defaults = *defaults,
            .keychain = keychain,
            .hostName = [this] { return hostName; },
            .tracePath = tracePath,
            .beforeFirstRequest = std::move(beforeFirstRequest),
        });
    }

    SupabaseClient client(const QString& baseURL = QStringLiteral("https://accounts.zarnplus.test"))
    {
        return SupabaseClient(baseURL, QStringLiteral("anon-key"), transport, clock);
    }

    // Runs a task to its end in fake time: what it waits for must be answered by `respond`.
    template<typename T>
    T run(QCoro::Task<T>&& task)
    {
        std::optional<T> result;
        bool done = false;
        std::move(task).then([&](T value) {
            result = std::move(value);
            done = true;
        });
        if (!settle([&] { return done; }))
            qFatal("a task run in fake time did not end");
        return std::move(*result);
    }
    void run(QCoro::Task<>&& task)
    {
        bool done = false;
        std::move(task).then([&] { done = true; });
        if (!settle([&] { return done; }))
            qFatal("a task run in fake time did not end");
    }
    // Lets queued keychain work and the event loop turn until `done`, or gives up after a while.
    // The keychain answers from a thread of its own: on a busy machine that takes real time, which
    // a count of turns of an idle event loop would not wait for.
    template<typename Done>
    bool settle(Done done)
    {
        return QTest::qWaitFor([&] {
            clock.runDue();
            return done();
        }, 10000);
    }
    void drainKeychain()
    {
        queue->drain();
        QCoreApplication::processEvents();
    }

    // The trace's lines, each its time and its message.
    QStringList traceLines() const
    {
        QFile file(tracePath);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The messages traced, in order, among those given.
    QStringList traced(const QStringList& among) const
    {
        QStringList found;
        for (const QString& line : traceLines())
            for (const QString& message : among)
                if (line.endsWith(u' ' + message))
                    found.append(message);
        return found;
    }

    std::optional<QString> item(const QString& account)
    {
        drainKeychain();
        const KeychainRead read = keychainItems->read(QStringLiteral("com.zarnplus.ZarnPlus"), account);
        return read ? *read : std::nullopt;
    }
    void storeItem(const QString& account, const QString& value)
    {
        (void)keychainItems->write(QStringLiteral("com.zarnplus.ZarnPlus"), account, value);
    }
    // A stored session expiring `secondsLeft` from now.
    void storeSession(qint64 secondsLeft, const QString& refresh = QStringLiteral("refresh-0"))
    {
        storeItem(AccountStore::kAccessAccount, QStringLiteral("access-0"));
        storeItem(AccountStore::kRefreshAccount, refresh);
        storeItem(AccountStore::kExpiresAccount, AccountStore::expiryText(clock.wallNow().addSecs(secondsLeft)));
        storeItem(AccountStore::kUserAccount, QStringLiteral("user-1"));
        storeItem(AccountStore::kEmailAccount, QStringLiteral("ada@zarnplus.test"));
    }
};

// The synced stores of one machine, and its sync over the world's store.
struct SyncMachine {
    NotesStore notes;
    ShortcutsController shortcuts;
    PanelLayout layout;
    SettingsSync sync;

    SyncMachine(Clock& clock, Defaults& defaults, AccountStore& account, SupabaseClient client)
        : notes(&defaults),
          shortcuts(clock, defaults, std::make_unique<ShortcutsBridge>()),
          layout(defaults),
          sync({.clock = clock,
                .account = account,
                .client = std::move(client),
                .notes = notes,
                .shortcuts = shortcuts,
                .layout = layout,
                .defaults = defaults})
    {
        // As the application installs them.
        sync.watchLocalChanges();
    }
};

} // namespace zarn::test

Q_DECLARE_METATYPE(zarn::test::CannedReply)
