#include "account/AccountStore.h"

#include "platform/Defaults.h"
#include "services/DebugTrace.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QSysInfo>
#include <QUuid>

#include <qcoro/qcorosignal.h>

#include <charconv>
#include <cmath>

namespace zarn {

namespace {

Q_LOGGING_CATEGORY(lcAccountStore, "zarn.account.store", QtWarningMsg)

const QString kGoogleProvider = QStringLiteral("google");
const QString kGoogleCallback = QStringLiteral("zarnplus://auth-callback");

QString genericFailureText()
{
    return QCoreApplication::translate("Account", "Une erreur est survenue");
}

// A keychain item's text; none when it is missing, empty, or the keychain could not answer.
std::optional<QString> storedText(const KeychainRead& read)
{
    if (!read || !*read || (*read)->isEmpty())
        return std::nullopt;
    return **read;
}

QString profilePath(const QString& userID)
{
    return QStringLiteral("profiles?select=id,email,display_name&id=eq.") + AccountStore::filterValue(userID);
}

// The message a failed REST call leaves for the user: the backend's text, else the generic one.
QString restFailureText(const SupabaseClient::Failure& failure)
{
    if (const auto* error = std::get_if<SupabaseError>(&failure))
        return error->message();
    return genericFailureText();
}

} // namespace

Profile Profile::decode(RestReader& reader)
{
    Profile profile;
    profile.id = reader.string(u"id");
    profile.email = reader.optionalString(u"email");
    profile.displayName = reader.optionalString(u"displayName");
    return profile;
}

void DeviceRow::encode(RestWriter& writer) const
{
    writer.set(u"userId", userId);
    writer.set(u"deviceId", deviceId);
    writer.set(u"name", name);
    writer.set(u"appVersion", appVersion);
    writer.set(u"lastSeen", lastSeen);
}

AccountStore::AccountStore(Dependencies deps, QObject* parent) : QObject(parent), m_deps(std::move(deps))
{
    if (m_deps.tracePath.isEmpty())
        m_deps.tracePath = kDebugTracePath;
}

AccountStore::~AccountStore() = default;

// MARK: - Observable state

void AccountStore::setSession(std::optional<Session> session)
{
    if (m_session == session)
        return;
    m_session = std::move(session);
    emit sessionChanged();
}

void AccountStore::setProfile(std::optional<Profile> profile)
{
    if (m_profile == profile)
        return;
    m_profile = std::move(profile);
    emit profileChanged();
}

void AccountStore::setState(State state)
{
    if (m_state == state)
        return;
    m_state = std::move(state);
    emit stateChanged();
}

void AccountStore::setServiceUnreachable(bool value)
{
    if (m_isServiceUnreachable == value)
        return;
    m_isServiceUnreachable = value;
    emit isServiceUnreachableChanged();
}

void AccountStore::setRunningWithoutAccount(bool value)
{
    if (m_isRunningWithoutAccount == value)
        return;
    m_isRunningWithoutAccount = value;
    emit isRunningWithoutAccountChanged();
}

void AccountStore::trace(const QString& line) const
{
    debugLog(m_deps.tracePath, line);
}

Duration AccountStore::timeLeft() const
{
    if (!m_session)
        return Duration::zero();
    return std::chrono::milliseconds(m_deps.clock.wallNow().msecsTo(m_session->expiresAt));
}

// MARK: - Keychain items

QString AccountStore::expiryText(const QDateTime& expiresAt)
{
    const double seconds = double(expiresAt.toMSecsSinceEpoch()) / 1000.0;
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    QString text = QString::fromLatin1(buffer, error == std::errc() ? end - buffer : 0);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

std::optional<QDateTime> AccountStore::parseExpiry(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty() || text.size() != bytes.size())
        return std::nullopt;
    double seconds = 0;
    const char* end = bytes.constData() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.constData(), end, seconds);
    if (error != std::errc() || stop != end || !std::isfinite(seconds))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}

QString AccountStore::filterValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QCoro::Task<std::optional<Session>> AccountStore::loadStoredSession()
{
    // A copy: the reads go on only with what this frame holds, should the store go meanwhile.
    const KeychainStore keychain = m_deps.keychain;
    // A locked keychain and a missing item both leave no session; nothing is deleted.
    // One read at a time, each awaited on its own line (a co_await inside a larger expression
    // is where GCC 12 mishandles temporaries).
    KeychainRead read = co_await keychain.read(kAccessAccount);
    const std::optional<QString> access = storedText(read);
    if (!access)
        co_return std::nullopt;
    read = co_await keychain.read(kRefreshAccount);
    const std::optional<QString> refresh = storedText(read);
    if (!refresh)
        co_return std::nullopt;
    read = co_await keychain.read(kExpiresAccount);
    const std::optional<QString> expires = storedText(read);
    std::optional<QDateTime> expiresAt;
    if (expires)
        expiresAt = parseExpiry(*expires);
    if (!expiresAt)
        co_return std::nullopt;
    read = co_await keychain.read(kUserAccount);
    const std::optional<QString> user = storedText(read);
    if (!user)
        co_return std::nullopt;
    read = co_await keychain.read(kEmailAccount);
    const std::optional<QString> email = storedText(read);
    co_return Session{*access, *refresh, *expiresAt, *user, email.value_or(QString())};
}

void AccountStore::saveSession(const Session& session)
{
    setSession(session);
    scheduleProactiveRefresh();
    const KeychainStore& keychain = m_deps.keychain;
    // Queued now, in this order; the first one's outcome is watched but not awaited.
    writeWatched(session.accessToken).then([] {});
    keychain.writePasswordInBackground(session.refreshToken, kRefreshAccount);
    keychain.writePasswordInBackground(expiryText(session.expiresAt), kExpiresAccount);
    keychain.writePasswordInBackground(session.userID, kUserAccount);
    keychain.writePasswordInBackground(session.email, kEmailAccount);
}

QCoro::Task<> AccountStore::writeWatched(QString accessToken)
{
    const QPointer<AccountStore> self(this);
    const KeychainStore keychain = m_deps.keychain;
    const KeychainWrite written = co_await keychain.write(accessToken, kAccessAccount);
    if (!self)
        co_return;
    if (!written)
        qCWarning(lcAccountStore) << "the keychain did not keep the session:" << written.error().detail;
    const bool kept = written.has_value();
    if (m_isSessionKept != kept) {
        m_isSessionKept = kept;
        emit isSessionKeptChanged();
    }
}

QCoro::Task<> AccountStore::clearLocalSession()
{
    m_proactive.reset();
    setSession(std::nullopt);
    setProfile(std::nullopt);
    // Each delete waits its turn on the queue, after every write queued before it. They go on with
    // a copy of the keychain, should the store go meanwhile (the application quitting).
    const KeychainStore keychain = m_deps.keychain;
    for (const QString& account : {kAccessAccount, kRefreshAccount, kExpiresAccount, kUserAccount, kEmailAccount}) {
        const KeychainWrite removed = co_await keychain.remove(account);
        if (!removed)
            qCWarning(lcAccountStore) << "could not delete the keychain item" << account << removed.error().detail;
    }
}

// MARK: - Launch and reachability

// Every coroutine below looks at `self` after each wait: the store may have gone meanwhile (the
// application quitting), and a resumed step must then touch nothing of it.
QCoro::Task<> AccountStore::bootstrap()
{
    const QPointer<AccountStore> self(this);
    const std::optional<Session> stored = co_await loadStoredSession();
    if (!self)
        co_return;
    if (stored) {
        setSession(*stored);
        setState({Kind::SignedIn, {}});
    }
    m_hasReadStoredSession = true;
    emit storedSessionRead();
    if (!self || !stored)
        co_return;
    scheduleProactiveRefresh();
    if (m_deps.beforeFirstRequest) {
        co_await m_deps.beforeFirstRequest();
        if (!self || !m_session)
            co_return;
    }
    co_await refreshIfNeeded();
    if (self && m_session)
        co_await refreshProfile();
}

QCoro::Task<> AccountStore::checkServiceIfNeeded()
{
    if (m_didCheckService || m_session)
        co_return;
    m_didCheckService = true;
    // Only an HTTP answer proves the service there: a time-out or an offline machine counts as
    // unreachable too, so that going on without an account is offered rather than a dead end.
    const QPointer<AccountStore> self(this);
    const bool answered = co_await m_deps.client.answers(kProbeTimeout);
    if (!self)
        co_return;
    setServiceUnreachable(!answered);
    if (!answered)
        trace(QStringLiteral("compte : service injoignable (%1)").arg(m_deps.client.baseURL()));
}

void AccountStore::continueWithoutAccount()
{
    if (!m_isServiceUnreachable)
        return;
    setRunningWithoutAccount(true);
    setState({Kind::SignedOut, {}});
    trace(QStringLiteral("compte : session locale"));
}

// MARK: - Signing in and out

QCoro::Task<> AccountStore::finishCredentials(SupabaseClient::Result<Session> result)
{
    if (!result) {
        setState(State::error(result.error().message()));
        co_return;
    }
    saveSession(*result);
    setState({Kind::SignedIn, {}});
    co_await refreshProfile();
}

QCoro::Task<> AccountStore::signIn(QString email, QString password)
{
    setState({Kind::SigningIn, {}});
    const QPointer<AccountStore> self(this);
    SupabaseClient::Result<Session> result = co_await m_deps.client.signIn(email, password);
    if (self)
        co_await finishCredentials(std::move(result));
}

QCoro::Task<> AccountStore::signUp(QString email, QString password)
{
    setState({Kind::SigningIn, {}});
    const QPointer<AccountStore> self(this);
    SupabaseClient::Result<Session> result = co_await m_deps.client.signUp(email, password);
    if (self)
        co_await finishCredentials(std::move(result));
}

QCoro::Task<> AccountStore::signOut()
{
    const QPointer<AccountStore> self(this);
    if (m_session) {
        const QString token = m_session->accessToken;
        // The answer does not matter: the session is forgotten here either way.
        co_await m_deps.client.send(QStringLiteral("/auth/v1/logout"), "POST", token, QByteArray("{}"));
        if (!self)
            co_return;
    }
    co_await clearLocalSession();
    if (self)
        setState({Kind::SignedOut, {}});
}

QCoro::Task<> AccountStore::signInWithGoogle()
{
    setState({Kind::SigningIn, {}});
    const QPointer<AccountStore> self(this);
    const SupabaseClient::ProviderStatus status
        = co_await m_deps.client.providerStatus(kGoogleProvider, kProviderTimeout);
    if (!self)
        co_return;
    if (status == SupabaseClient::ProviderStatus::Disabled) {
        trace(QStringLiteral("google: fournisseur désactivé, navigateur non ouvert"));
        setState(State::error(SupabaseError::providerDisabled(QStringLiteral("Google")).message()));
        co_return;
    }
    if (status == SupabaseClient::ProviderStatus::Unreachable) {
        trace(QStringLiteral("google: service injoignable, navigateur non ouvert"));
        setState(State::error(SupabaseError::unreachable().message()));
        co_return;
    }

    const QUrl url = m_deps.client.authorizeURL(kGoogleProvider, kGoogleCallback);
    trace(QStringLiteral("google: navigateur ouvert"));
    const WebAuthenticationResult callback
        = co_await m_deps.authorizer.authenticate(url, webAuthentication::kCallbackScheme);
    if (!self)
        co_return;
    const auto fail = [this](const SupabaseError& error) {
        trace(QStringLiteral("google: erreur ") + error.message());
        setState(State::error(error.message()));
    };
    if (!callback) {
        const WebAuthenticationError& error = callback.error();
        switch (error.kind) {
        case WebAuthenticationError::Kind::Cancelled:
            trace(QStringLiteral("google: annulé"));
            setState({Kind::SignedOut, {}});
            break;
        case WebAuthenticationError::Kind::Backend:
            fail(error.backend);
            break;
        case WebAuthenticationError::Kind::Other:
            trace(QStringLiteral("google: erreur ") + error.description);
            setState(State::error(genericFailureText()));
            break;
        }
        co_return;
    }

    trace(QStringLiteral("google: retour reçu"));
    SupabaseClient::Result<Session> session
        = SupabaseClient::sessionFromCallback(*callback, m_deps.clock.wallNow());
    if (!session) {
        fail(session.error());
        co_return;
    }
    if (session->userID.isEmpty() || session->email.isEmpty()) {
        const SupabaseClient::RestResult<TokenUser> user = co_await m_deps.client.fetchUser(session->accessToken);
        if (!self)
            co_return;
        if (user) {
            if (session->userID.isEmpty())
                session->userID = user->id;
            if (session->email.isEmpty())
                session->email = user->email;
        }
    }
    // A session without its user could not be restored, registered or synced: it is no sign-in.
    if (session->userID.isEmpty()) {
        fail(SupabaseError::server(SupabaseError::unexpectedAnswerText()));
        co_return;
    }
    saveSession(*session);
    setState({Kind::SignedIn, {}});
    trace(QStringLiteral("google: connecté"));
    co_await refreshProfile();
}

// MARK: - Refreshing

void AccountStore::scheduleProactiveRefresh()
{
    if (m_proactive)
        m_proactive->cancel();
    if (!m_session)
        return;
    const Duration delay = std::max(timeLeft() - kRefreshLead, Duration(kLeastDelay));
    m_proactive.emplace();
    runProactiveRefresh(QPointer(this), delay, m_proactive->token()).then([] {});
}

QCoro::Task<> AccountStore::runProactiveRefresh(QPointer<AccountStore> self, Duration delay, CancelToken token)
{
    Clock& clock = self->m_deps.clock;
    co_await clock.sleep(delay, token);
    if (!self || token.isCancelled())
        co_return;
    co_await self->refreshIfNeeded();
    if (!self || token.isCancelled() || !self->m_session)
        co_return;
    // Still good: look again a minute on, then every ten seconds' minimum delay after that, until
    // the token enters its last minute and the check refreshes it. (The wake lands at the lead
    // itself in exact time, which counts as within it.)
    if (self->timeLeft() <= kRefreshLead) {
        co_await clock.sleep(kRecheckPause, token);
        if (!self || token.isCancelled())
            co_return;
        self->scheduleProactiveRefresh();
    }
}

QCoro::Task<> AccountStore::refreshIfNeeded()
{
    if (m_refreshing) {
        co_await qCoro(this, &AccountStore::refreshSettled);
        co_return;
    }
    if (!m_session || timeLeft() >= kRefreshWindow)
        co_return;
    m_refreshing = true;
    const QPointer<AccountStore> self(this);
    co_await performRefresh(*m_session);
    if (!self)
        co_return;
    m_refreshing = false;
    emit refreshSettled();
}

QCoro::Task<> AccountStore::performRefresh(Session old)
{
    const QPointer<AccountStore> self(this);
    SupabaseClient::Result<Session> fresh = co_await m_deps.client.refresh(old.refreshToken);
    if (!self)
        co_return;
    // The session may have changed while the request ran (a sign-out, a new sign-in): the answer
    // belongs to the old one and must neither bring it back nor wipe its successor.
    if (!m_session || m_session->refreshToken != old.refreshToken) {
        qCInfo(lcAccountStore) << "a refresh answer came for a session that is gone; dropped";
        co_return;
    }
    if (fresh) {
        if (fresh->userID.isEmpty())
            fresh->userID = old.userID;
        if (fresh->email.isEmpty())
            fresh->email = old.email;
        saveSession(*fresh);
        co_return;
    }
    if (fresh.error().kind == SupabaseError::Kind::InvalidCredentials) {
        co_await clearLocalSession();
        if (self)
            setState({Kind::SignedOut, {}});
    }
}

QCoro::Task<std::optional<QString>> AccountStore::validAccessToken()
{
    const QPointer<AccountStore> self(this);
    co_await refreshIfNeeded();
    if (!self || !m_session || timeLeft() < Duration::zero())
        co_return std::nullopt;
    // A copy: GCC 12 moves from the operand of co_return, which would empty the session's token.
    const QString token = m_session->accessToken;
    co_return token;
}

QCoro::Task<std::optional<QString>> AccountStore::accessTokenRefused(QString token)
{
    // Only the session's current token: one refused before a refresh replaced it says nothing.
    if (m_session && m_session->accessToken == token) {
        qCInfo(lcAccountStore) << "the backend refused the access token; refreshing it";
        Session refused = *m_session;
        refused.expiresAt = std::min(refused.expiresAt, m_deps.clock.wallNow());
        setSession(refused);
    }
    const std::optional<QString> renewed = co_await validAccessToken();
    co_return renewed;
}

// MARK: - Device and profile

QString AccountStore::deviceID()
{
    if (const std::optional<QString> stored = m_deps.defaults.string(kDeviceIDKey))
        return *stored;
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    m_deps.defaults.set(kDeviceIDKey, made);
    return made;
}

std::optional<QString> AccountStore::machineName(const QString& machineInfoPath)
{
    QFile file(machineInfoPath);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (!line.startsWith(u"PRETTY_HOSTNAME="))
                continue;
            QString value = line.mid(int(sizeof("PRETTY_HOSTNAME=")) - 1);
            if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            if (!value.trimmed().isEmpty())
                return value;
        }
    }
    const QString host = QSysInfo::machineHostName();
    if (host.isEmpty())
        return std::nullopt;
    return host;
}

QCoro::Task<> AccountStore::registerDevice(QString appVersion)
{
    const QPointer<AccountStore> self(this);
    const std::optional<QString> token = co_await validAccessToken();
    if (!self || !token || !m_session)
        co_return;
    DeviceRow row;
    row.userId = m_session->userID;
    row.deviceId = deviceID();
    // No conditional expression with temporaries in a coroutine: GCC 12 destroys both arms.
    if (m_deps.hostName)
        row.name = m_deps.hostName();
    else
        row.name = machineName();
    row.appVersion = appVersion;
    row.lastSeen = m_deps.clock.wallNow();
    const QString path = QStringLiteral("devices?on_conflict=user_id,device_id");
    auto written = co_await m_deps.client.restPost(path, row, *token);
    if (!written && SupabaseClient::refusesToken(written.error())) {
        const std::optional<QString> renewed = co_await accessTokenRefused(*token);
        if (!self || !renewed)
            co_return;
        written = co_await m_deps.client.restPost(path, row, *renewed);
    }
    if (!written)
        qCInfo(lcAccountStore) << "device registration failed:" << restFailureText(written.error());
}

QCoro::Task<> AccountStore::refreshProfile()
{
    const QPointer<AccountStore> self(this);
    const std::optional<QString> token = co_await validAccessToken();
    if (!self || !token || !m_session)
        co_return;
    const QString userID = m_session->userID;
    auto rows = co_await m_deps.client.restGet<Profile>(profilePath(userID), *token);
    if (!self)
        co_return;
    if (!rows && SupabaseClient::refusesToken(rows.error())) {
        const std::optional<QString> renewed = co_await accessTokenRefused(*token);
        if (!self || !renewed)
            co_return;
        rows = co_await m_deps.client.restGet<Profile>(profilePath(userID), *renewed);
        if (!self)
            co_return;
    }
    if (!rows)
        co_return;
    // An answer for a user who signed out meanwhile is not this session's profile.
    if (!m_session || m_session->userID != userID)
        co_return;
    std::optional<Profile> first;
    if (!rows->isEmpty())
        first = rows->first();
    setProfile(first);
}

} // namespace zarn
