// The GitHub store's token: where it and its facts are kept, its load, its acceptance and its
// forgetting, and the rights it lacks.
#include "modules/github/GitHubStore.h"

#include "platform/Defaults.h"

namespace zarn {

namespace {

// Deletes the token without holding anyone up; a failure is only noted.
QCoro::Task<> deleteToken(KeychainStore keychain, std::function<void(const QString&)> trace)
{
    const KeychainWrite removed = co_await keychain.remove(GitHubStore::kTokenAccount);
    if (!removed)
        trace(QStringLiteral("github: the keychain did not delete the token: ") + removed.error().detail);
}

QString describe(const KeychainError& error)
{
    switch (error.problem) {
    case KeychainProblem::Unavailable: return QStringLiteral("unavailable (%1)").arg(error.detail);
    case KeychainProblem::Locked: return QStringLiteral("locked (%1)").arg(error.detail);
    case KeychainProblem::Failed: break;
    }
    return QStringLiteral("failed (%1)").arg(error.detail);
}

// The lack of rights of the access, acknowledged or not.
std::optional<GitHubAccess::Shortfall> shortfallOf(const GitHubAccess& access)
{
    using Shortfall = GitHubAccess::Shortfall;
    switch (access.kind) {
    case GitHubTokenKind::fineGrained:
    case GitHubTokenKind::app:
        return Shortfall{Shortfall::Kind::singleOwner, {}};
    case GitHubTokenKind::unknown:
        return std::nullopt;
    case GitHubTokenKind::classic:
    case GitHubTokenKind::oauth:
        break;
    }
    const QStringList missing = access.missingScopes();
    if (missing.isEmpty())
        return std::nullopt;
    return Shortfall{Shortfall::Kind::scopes, missing};
}

} // namespace

std::optional<GitHubAccess> GitHubStore::loadStoredAccess(const Defaults* defaults)
{
    if (!defaults)
        return std::nullopt;
    const std::optional<QString> kindText = defaults->string(kTokenKindKey);
    if (!kindText)
        return std::nullopt;
    const std::optional<GitHubTokenKind> kind = fromRawValue<GitHubTokenKind>(*kindText);
    if (!kind)
        return std::nullopt;
    // Absent: the service never reported the scopes; "" (or only separators): no scope at all.
    const std::optional<QString> scopesText = defaults->string(kScopesKey);
    if (!scopesText)
        return GitHubAccess{*kind, std::nullopt};
    return GitHubAccess{*kind, GitHubAccess::parseScopes(scopesText).value_or(QSet<QString>())};
}

void GitHubStore::saveAccess(GitHubTokenKind kind, const std::optional<QSet<QString>>& scopes, Defaults* defaults)
{
    if (!defaults)
        return;
    defaults->set(kTokenKindKey, rawValue(kind));
    if (!scopes) {
        defaults->remove(kScopesKey);
        return;
    }
    QStringList names = scopes->values();
    names.sort();
    // An empty set is kept as "", which reads back as no scope rather than unknown scopes.
    QString joined = names.join(QStringLiteral(", "));
    if (joined.isNull())
        joined = QStringLiteral("");
    defaults->set(kScopesKey, joined);
}

QCoro::Task<bool> GitHubStore::loadToken()
{
    QPointer<GitHubStore> self(this);
    const qint64 generation = m_generation;
    const KeychainRead read = co_await m_keychain.read(kTokenAccount);
    if (!self)
        co_return false;
    // The answer is about the token of another epoch: one accepted or forgotten meanwhile. Acting
    // on it would install a forgotten token, or forget (and delete) the new one.
    if (m_generation != generation)
        co_return false;
    if (!read) {
        // A locked or absent keychain says nothing about the token: everything stays. A locked one
        // waits for the user, an absent one for a keyring to start: asked again at the next reveal,
        // once it is unlocked or once one appears on the bus. An absent one used to be asked at
        // every pass while the page read "Lecture de GitHub…" for good.
        trace(QStringLiteral("github: the keychain could not give the token: ") + describe(read.error()));
        const bool locked = read.error().problem == KeychainProblem::Locked;
        const bool absent = read.error().problem == KeychainProblem::Unavailable;
        setKeychainLocked(locked, absent);
        m_lockedKeychainAsked = locked || absent;
        co_return false;
    }
    setKeychainLocked(false);
    m_lockedKeychainAsked = false;
    if (const std::optional<QString>& token = *read) {
        m_client->setToken(*token, m_access ? m_access->scopes : std::nullopt);
        setHasLoadedToken(true);
        co_return true;
    }
    // A pasted token being verified has its write queued after this read: the missing item is
    // the one that write is about to fill.
    if (m_isVerifying)
        co_return false;
    forgetToken();
    setSetupFailure(SetupFailure::lostToken());
    co_return false;
}

void GitHubStore::forgetToken()
{
    setGeneration(m_generation + 1);
    deleteToken(m_keychain, [self = QPointer<GitHubStore>(this)](const QString& line) {
        if (self)
            self->trace(line);
    });
    m_client->setToken(std::nullopt, std::nullopt);
    if (m_defaults) {
        m_defaults->remove(kLoginKey);
        m_defaults->remove(kTokenKindKey);
        m_defaults->remove(kScopesKey);
        m_defaults->remove(kAcceptedShortfallKey);
    }
    setHasLoadedToken(false);
    setLogin(std::nullopt);
    setAccess(std::nullopt);
    setAcceptedShortfall(std::nullopt);
    setReplacingToken(false);
    resetData();
    reconcileDemand();
}

void GitHubStore::resetData()
{
    setPulls(std::nullopt);
    setActivity(std::nullopt);
    setRepositories(std::nullopt);
    setProjects(std::nullopt);
    setNotifications(std::nullopt);
    setProblems({});
    setUpdated({});
    setDue({});
    setPartial({});
    setFetching({});
    setActivityHasDetails(false);
}

QCoro::Task<> GitHubStore::verifyToken(QString text)
{
    const QString token = text.trimmed();
    if (token.isEmpty() || m_isVerifying)
        co_return;
    QPointer<GitHubStore> self(this);
    setVerifying(true);
    setSetupFailure(std::nullopt);
    const std::shared_ptr<GitHubSource> client = m_client;
    const auto identity = co_await client->fetchIdentity(token);
    if (!self)
        co_return;
    if (!identity) {
        setVerifying(false);
        setSetupFailure(SetupFailure::github(identity.error().problem));
        co_return;
    }
    const KeychainStore keychain = m_keychain;
    const KeychainWrite written = co_await keychain.write(token, kTokenAccount);
    if (!self)
        co_return;
    setVerifying(false);
    if (!written) {
        trace(QStringLiteral("github: the keychain refused the token: ") + describe(written.error()));
        setSetupFailure(SetupFailure::keychain(written.error()));
        co_return;
    }
    // The old token's work is discarded before the new token reaches the client.
    setGeneration(m_generation + 1);
    stopLoop();
    m_client->setToken(token, identity->access.scopes);
    acceptVerifiedToken(identity->login, identity->access);
}

void GitHubStore::acceptVerifiedToken(const QString& login, const GitHubAccess& access)
{
    setHasLoadedToken(true);
    if (m_defaults)
        m_defaults->set(kLoginKey, login);
    saveAccess(access.kind, access.scopes, m_defaults);
    setLogin(login);
    setAccess(access);
    setReplacingToken(false);
    resetData();
    reconcileDemand();
}

std::optional<GitHubAccess::Shortfall> GitHubStore::shortfall() const
{
    if (!m_login || !m_access)
        return std::nullopt;
    const std::optional<GitHubAccess::Shortfall> found = shortfallOf(*m_access);
    if (!found || m_acceptedShortfall == shortfallKey(*found))
        return std::nullopt;
    return found;
}

QString GitHubStore::shortfallKey(const GitHubAccess::Shortfall& shortfall)
{
    if (shortfall.kind == GitHubAccess::Shortfall::Kind::singleOwner)
        return QStringLiteral("single-owner");
    return QStringLiteral("scopes:") + shortfall.scopes.join(u',');
}

void GitHubStore::acceptShortfall()
{
    if (!m_access)
        return;
    const std::optional<GitHubAccess::Shortfall> found = shortfallOf(*m_access);
    if (!found)
        return;
    const QString key = shortfallKey(*found);
    setAcceptedShortfall(key);
    if (m_defaults)
        m_defaults->set(kAcceptedShortfallKey, key);
}

void GitHubStore::replaceWithClassicToken()
{
    if (!m_login)
        return;
    setSetupFailure(std::nullopt);
    setReplacingToken(true);
    openURL(m_links.classicToken);
}

} // namespace zarn
