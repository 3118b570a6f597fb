// What the GitHub views derive from the store (counts, update times, the card's problem), the
// texts of problems and set-up failures, and the opening of links.
#include "modules/github/GitHubStore.h"

#include "platform/LocaleFormats.h"

#include <QCoreApplication>

namespace zarn {

QList<GitHubSection> GitHubStore::sections(Tab tab)
{
    switch (tab) {
    case Tab::pulls: return {GitHubSection::pulls};
    case Tab::activity: return {GitHubSection::activity};
    case Tab::projects: return {GitHubSection::projects, GitHubSection::repositories};
    case Tab::notifications: break;
    }
    return {GitHubSection::notifications};
}

std::optional<GitHubProblem> GitHubStore::cardProblem() const
{
    for (GitHubSection section : {GitHubSection::pulls, GitHubSection::activity})
        if (const auto found = m_problems.constFind(section); found != m_problems.cend())
            return *found;
    return std::nullopt;
}

std::optional<QString> GitHubStore::tabCountText(Tab tab) const
{
    if (tab == Tab::pulls && m_pulls)
        return QString::number(m_pulls->reviews.total + m_pulls->mine.total);
    if (tab == Tab::notifications && m_notifications)
        if (const auto* list = std::get_if<GitHubList>(&m_notifications->value))
            return QString::number(list->total) + (list->isTruncated ? QStringLiteral("+") : QString());
    return std::nullopt;
}

// All of the tab's data is current since the earliest update; with only some sections read, the
// latest of those says the most.
std::optional<QDateTime> GitHubStore::tabUpdated(Tab tab) const
{
    const QList<GitHubSection> tabSections = sections(tab);
    QList<QDateTime> dates;
    for (GitHubSection section : tabSections)
        if (const auto found = m_updated.constFind(section); found != m_updated.cend())
            dates << *found;
    if (dates.isEmpty())
        return std::nullopt;
    if (dates.size() == tabSections.size())
        return *std::min_element(dates.cbegin(), dates.cend());
    return *std::max_element(dates.cbegin(), dates.cend());
}

bool GitHubStore::isFetching(Tab tab) const
{
    const QList<GitHubSection> tabSections = sections(tab);
    return std::any_of(tabSections.cbegin(), tabSections.cend(),
                       [this](GitHubSection section) { return m_fetching.contains(section); });
}

void GitHubStore::openURL(const QUrl& url)
{
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"https" && scheme != u"http")) {
        // The address may come from an answer of the service; only web pages are opened.
        trace(QStringLiteral("github: a link that is not a web page was not opened (scheme \"%1\")").arg(scheme));
        return;
    }
    if (m_openURL)
        m_openURL(url);
}

QString GitHubStore::problemSymbol(const GitHubProblem& problem)
{
    using Kind = GitHubProblem::Kind;
    switch (problem.kind) {
    case Kind::ssoRequired:
    case Kind::badToken:
    case Kind::forbidden: return QStringLiteral("key.slash");
    case Kind::rateLimited: return QStringLiteral("hourglass");
    case Kind::notFound: return QStringLiteral("questionmark.circle");
    case Kind::offline: return QStringLiteral("wifi.slash");
    case Kind::unreachable: break;
    }
    return QStringLiteral("exclamationmark.icloud");
}

QString GitHubStore::problemTitle(const GitHubProblem& problem)
{
    using Kind = GitHubProblem::Kind;
    switch (problem.kind) {
    case Kind::ssoRequired: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "SSO requis"));
    case Kind::rateLimited: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Limite atteinte"));
    case Kind::badToken: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Jeton refusé"));
    case Kind::forbidden: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Accès refusé"));
    case Kind::notFound: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Introuvable"));
    case Kind::offline: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Hors ligne"));
    case Kind::unreachable: break;
    }
    return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Sans réponse"));
}

QString GitHubStore::lockedKeychainTitle() { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Trousseau verrouillé")); }

QString GitHubStore::absentKeychainTitle() { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Aucun trousseau")); }

QString GitHubStore::absentKeychainMessage()
{
    return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Aucun trousseau de clés ne tourne sur ce bureau : Zarn+ ne peut ni lire ni ranger le jeton GitHub."));
}

QString GitHubStore::lockedKeychainMessage()
{
    return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Le trousseau de clés est verrouillé : déverrouillez-le pour que Zarn+ lise le jeton GitHub."));
}

QString GitHubStore::problemMessage(const GitHubProblem& problem, const QLocale& locale, const QTimeZone& zone)
{
    using Kind = GitHubProblem::Kind;
    switch (problem.kind) {
    case Kind::ssoRequired: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Une organisation exige d'autoriser ce jeton pour son SSO."));
    case Kind::rateLimited:
        if (problem.until)
            return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Limite de requêtes atteinte. Reprise à %@."))
                .replace(QStringLiteral("%@"), formatSkeleton(*problem.until, locale, "jm", zone));
        return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Limite de requêtes atteinte. Nouvel essai dans une minute."));
    case Kind::badToken: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "GitHub refuse ce jeton : il a expiré ou a été révoqué."));
    case Kind::forbidden: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Ce jeton n'ouvre pas ces données. Vérifiez ses autorisations."));
    case Kind::notFound: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "GitHub ne trouve pas ces données, ou ne les montre pas à ce jeton."));
    case Kind::offline: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Hors ligne. Les chiffres reprendront au retour du réseau."));
    case Kind::unreachable: break;
    }
    return gitHubText(QT_TRANSLATE_NOOP("GitHub", "GitHub ne répond pas pour l'instant."));
}

QString GitHubStore::setupFailureMessage(const SetupFailure& failure, const QLocale& locale, const QTimeZone& zone)
{
    switch (failure.kind) {
    case SetupFailure::Kind::keychain:
        switch (failure.keychainError.problem) {
        case KeychainProblem::Locked: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Le trousseau de clés a refusé de ranger le jeton."));
        case KeychainProblem::Unavailable: return absentKeychainMessage();
        case KeychainProblem::Failed: break;
        }
        // The keyring's own words: a refusal it never made is no help.
        return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Le trousseau de clés n'a pas rangé le jeton : %1"))
            .arg(failure.keychainError.detail);
    case SetupFailure::Kind::lostToken: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Le trousseau de clés ne rend plus le jeton : collez-le de nouveau."));
    case SetupFailure::Kind::github: break;
    }
    if (failure.problem.kind == GitHubProblem::Kind::badToken)
        return gitHubText(QT_TRANSLATE_NOOP("GitHub", "GitHub ne reconnaît pas ce jeton."));
    return problemMessage(failure.problem, locale, zone);
}

} // namespace zarn
