#pragma once

#include "account/SupabaseClient.h"
#include "account/WebAuthentication.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"
#include "services/KeychainStore.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zarn {

class Defaults;

// The signed-in user's row of "profiles".
struct Profile {
    QString id;
    std::optional<QString> email;
    std::optional<QString> displayName;
    bool operator==(const Profile&) const = default;

    static Profile decode(RestReader& reader);
};

// The row this machine keeps in "devices"; "name" is left out when the machine has none.
struct DeviceRow {
    QString userId;
    QString deviceId;
    std::optional<QString> name;
    QString appVersion;
    QDateTime lastSeen;

    void encode(RestWriter& writer) const;
};

namespace AccountState {
Q_NAMESPACE
QML_ELEMENT
enum class Kind { SignedOut, SigningIn, SignedIn, Error };
Q_ENUM_NS(Kind)
} // namespace AccountState

// The one object that knows whether the user is signed in to the account backend: the session and
// the profile, what the views show of the last attempt, whether the backend answered the one probe
// and whether the user chose to go on without an account. It keeps the session in the keychain
// under five "supabase.*" items, refreshes it ahead of its expiry, and hands valid access tokens to
// the device registration, the profile and settings sync. Main thread only.
class AccountStore final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // Whether a session exists.
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY sessionChanged)
    // The session's e-mail; empty without a session or when the backend gave none.
    Q_PROPERTY(QString email READ email NOTIFY sessionChanged)
    Q_PROPERTY(zarn::AccountState::Kind state READ stateKind NOTIFY stateChanged)
    // The French text of the last failure; empty unless the state is Error.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The one probe found the backend unreachable; never reset.
    Q_PROPERTY(bool isServiceUnreachable READ isServiceUnreachable NOTIFY isServiceUnreachableChanged)
    // The user chose to use the application without an account; never saved. Writable on purpose.
    Q_PROPERTY(bool isRunningWithoutAccount READ isRunningWithoutAccount WRITE setRunningWithoutAccount
                   NOTIFY isRunningWithoutAccountChanged)
    // The last session saved reached the keychain; false when no unlocked keychain took it, so the
    // session ends with the application. True until a save says otherwise.
    Q_PROPERTY(bool isSessionKept READ isSessionKept NOTIFY isSessionKeptChanged)
public:
    using Kind = AccountState::Kind;
    struct State {
        Kind kind = Kind::SignedOut;
        // Only for Error.
        QString message;
        bool operator==(const State&) const = default;
        static State error(QString message) { return {Kind::Error, std::move(message)}; }
    };

    static inline const QString kAccessAccount = QStringLiteral("supabase.access");
    static inline const QString kRefreshAccount = QStringLiteral("supabase.refresh");
    static inline const QString kExpiresAccount = QStringLiteral("supabase.expires");
    static inline const QString kUserAccount = QStringLiteral("supabase.user");
    static inline const QString kEmailAccount = QStringLiteral("supabase.email");
    static inline const QString kDeviceIDKey = QStringLiteral("device.id");

    // The proactive refresh wakes this long before expiry, never sooner than kLeastDelay from now.
    static constexpr Duration kRefreshLead = 300s;
    static constexpr Duration kLeastDelay = 10s;
    // A token with less than this left is refreshed before it is handed out.
    static constexpr Duration kRefreshWindow = 60s;
    // After a wake that found the token still good, the proactive task waits this long to look again.
    static constexpr Duration kRecheckPause = 60s;
    static constexpr Duration kProbeTimeout = 4s;
    static constexpr Duration kProviderTimeout = 5s;

    struct Dependencies {
        Clock& clock;
        SupabaseClient client;
        WebAuthenticating& authorizer;
        Defaults& defaults;
        KeychainStore keychain;
        // This machine's name for the device row; none when it has none.
        std::function<std::optional<QString>()> hostName = {};
        // Where the debug lines go (only when that file exists).
        QString tracePath = {};
        // Awaited by the bootstrap between restoring the kept session and its first request, so that
        // the launch's own work goes first: a first request loads the TLS libraries on this thread.
        // None: the requests follow at once.
        std::function<QCoro::Task<>()> beforeFirstRequest = {};
    };

    explicit AccountStore(Dependencies deps, QObject* parent = nullptr);
    ~AccountStore() override;

    const std::optional<Session>& session() const { return m_session; }
    const std::optional<Profile>& profile() const { return m_profile; }
    const State& state() const { return m_state; }
    bool hasSession() const { return m_session.has_value(); }
    // The launch has read the session this machine kept (found or not): until then, no session
    // does not yet mean signed out.
    bool hasReadStoredSession() const { return m_hasReadStoredSession; }
    QString email() const { return m_session ? m_session->email : QString(); }
    Kind stateKind() const { return m_state.kind; }
    QString errorMessage() const { return m_state.kind == Kind::Error ? m_state.message : QString(); }
    bool isServiceUnreachable() const { return m_isServiceUnreachable; }
    bool isRunningWithoutAccount() const { return m_isRunningWithoutAccount; }
    void setRunningWithoutAccount(bool value);
    bool didCheckService() const { return m_didCheckService; }
    bool isSessionKept() const { return m_isSessionKept; }
    bool isRefreshing() const { return m_refreshing; }
    const SupabaseClient& client() const { return m_deps.client; }

    // Restores the stored session without probing the backend, and refreshes it when under a
    // minute is left.
    QCoro::Task<> bootstrap();
    // Probes the backend once per run, only while no session exists.
    QCoro::Task<> checkServiceIfNeeded();
    // The same, for views: started and not awaited.
    Q_INVOKABLE void probeService() { checkServiceIfNeeded().then([] {}); }
    // Goes on without an account; only while the backend is unreachable.
    Q_INVOKABLE void continueWithoutAccount();

    // E-mail and password are passed on as given.
    QCoro::Task<> signIn(QString email, QString password);
    QCoro::Task<> signUp(QString email, QString password);
    QCoro::Task<> signInWithGoogle();
    // Ends a Google sign-in that waits for the browser, as if its window had been closed.
    void cancelGoogleSignIn() { m_deps.authorizer.cancel(); }
    // Tells the backend, then forgets the session here whatever it answered.
    QCoro::Task<> signOut();

    // An access token that is not past its expiry (refreshed first when under a minute is left),
    // or none.
    QCoro::Task<std::optional<QString>> validAccessToken();
    // Refreshes the session when under a minute is left, or joins the refresh already running.
    QCoro::Task<> refreshIfNeeded();
    // The backend refused `token` as invalid (a server that changed its secret does): it is
    // treated like an expired one, refreshed at once, and a refused refresh signs out. The new
    // token, or none.
    QCoro::Task<std::optional<QString>> accessTokenRefused(QString token);

    // This machine's id, made once (an upper-case UUID) and kept under "device.id".
    QString deviceID();
    // Writes this machine's row for the signed-in user; failures are silent.
    QCoro::Task<> registerDevice(QString appVersion);
    // Reads the user's profile row; a failure keeps the previous one.
    QCoro::Task<> refreshProfile();

    // The expiry as the keychain keeps it: seconds since 1970 as the shortest text that reads back
    // to the same double, always with a decimal point ("1767225600.0").
    static QString expiryText(const QDateTime& expiresAt);
    // The whole text as a C-locale floating-point number; none for anything else (blanks included).
    static std::optional<QDateTime> parseExpiry(const QString& text);
    // A value for an "eq." filter: percent-encoded, so that it cannot add conditions.
    static QString filterValue(const QString& value);
    // The machine's name: PRETTY_HOSTNAME of the machine-info file, else the host name.
    static std::optional<QString> machineName(const QString& machineInfoPath = QStringLiteral("/etc/machine-info"));

signals:
    void sessionChanged();
    void profileChanged();
    void stateChanged();
    void isServiceUnreachableChanged();
    void isRunningWithoutAccountChanged();
    void isSessionKeptChanged();
    // A refresh in flight ended; its waiters resume together.
    void refreshSettled();
    // Once, when the launch has read the kept session; a session found is set before.
    void storedSessionRead();

private:
    QCoro::Task<std::optional<Session>> loadStoredSession();
    void saveSession(const Session& session);
    QCoro::Task<> clearLocalSession();
    // The first of a session's writes, watched: its outcome says whether the session is kept.
    QCoro::Task<> writeWatched(QString accessToken);
    void scheduleProactiveRefresh();
    static QCoro::Task<> runProactiveRefresh(QPointer<AccountStore> self, Duration delay, CancelToken token);
    QCoro::Task<> performRefresh(Session old);
    QCoro::Task<> finishCredentials(SupabaseClient::Result<Session> result);
    void setSession(std::optional<Session> session);
    void setProfile(std::optional<Profile> profile);
    void setState(State state);
    void setServiceUnreachable(bool value);
    void trace(const QString& line) const;
    Duration timeLeft() const;

    Dependencies m_deps;
    std::optional<Session> m_session;
    std::optional<Profile> m_profile;
    State m_state;
    bool m_isServiceUnreachable = false;
    bool m_isRunningWithoutAccount = false;
    bool m_didCheckService = false;
    bool m_hasReadStoredSession = false;
    bool m_refreshing = false;
    bool m_isSessionKept = true;
    std::optional<CancelSource> m_proactive;
};

} // namespace zarn
