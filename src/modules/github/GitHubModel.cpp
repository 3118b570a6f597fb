/*
 * Holds the small rules on token, scope and repository texts. A token's kind and its parsed scope
 * header meet in the missing-scope check, which reports a lack only when both allow an answer. The
 * rest picks single facts out of values already filled in, such as the latest push or a
 * repository's owner.
 */
#include "modules/github/GitHubModel.h"

#include <algorithm>
#include <vector>

namespace zarn {

GitHubTokenKind githubTokenKind(const QString& token)
{
    using namespace githubtoken;
    const QString text = token.trimmed();
    if (text.startsWith(QLatin1String(kFineGrainedPrefix)))
        return GitHubTokenKind::fineGrained;
    if (text.startsWith(QLatin1String(kClassicPrefix)))
        return GitHubTokenKind::classic;
    if (text.startsWith(QLatin1String(kOAuthPrefix)))
        return GitHubTokenKind::oauth;
    if (text.startsWith(QLatin1String(kUserToServerPrefix)))
        return GitHubTokenKind::app;
    // Server-to-server and refresh tokens are tokens too, but of no kind the widget tells apart.
    return GitHubTokenKind::unknown;
}

bool reportsScopes(GitHubTokenKind kind)
{
    return kind == GitHubTokenKind::classic || kind == GitHubTokenKind::oauth;
}

QStringList GitHubAccess::missingScopes() const
{
    // A present but empty set passes this check and ends up lacking all four scopes.
    if (!scopes || !reportsScopes(kind))
        return {};
    struct Wanted {
        const char* name;
        std::vector<const char*> satisfiedBy;
    };
    // A broader scope stands in for a narrower one: a token with only "repo" and "admin:org" lacks
    // just "read:project", as "repo" also covers notifications.
    static const Wanted wanted[] = {
        {"repo", {"repo"}},
        {"read:org", {"read:org", "write:org", "admin:org"}},
        {"read:project", {"read:project", "project"}},
        {"notifications", {"notifications", "repo"}},
    };
    QStringList missing;
    for (const Wanted& scope : wanted) {
        const bool held = std::any_of(scope.satisfiedBy.begin(), scope.satisfiedBy.end(),
                                      [this](const char* name) { return scopes->contains(QLatin1String(name)); });
        if (!held)
            missing << QLatin1String(scope.name);
    }
    return missing;
}

std::optional<QSet<QString>> GitHubAccess::parseScopes(const std::optional<QString>& header)
{
    if (!header)
        return std::nullopt;
    // Blanks are the space separators and the tab; line breaks stay part of a name.
    auto isBlank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    QSet<QString> result;
    for (QStringView piece : QStringView(*header).split(u',', Qt::SkipEmptyParts)) {
        qsizetype from = 0, to = piece.size();
        while (from < to && isBlank(piece[from]))
            ++from;
        while (to > from && isBlank(piece[to - 1]))
            --to;
        // In " repo, ,read:org" the middle piece shrinks to nothing and is dropped, leaving "repo"
        // and "read:org".
        if (to > from)
            result.insert(piece.sliced(from, to - from).toString());
    }
    return result;
}

const GitHubList& GitHubList::empty()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const GitHubList list;
    return list;
}

std::optional<GitHubActivityRow> GitHubActivity::lastPush() const
{
    for (const GitHubActivityRow& row : rows)
        if (row.push())
            return row;
    return std::nullopt;
}

QString GitHubRepository::owner() const
{
    const QStringList pieces = fullName.split(u'/', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first();
}

QString GitHubRepository::name() const
{
    const QStringList pieces = fullName.split(u'/', Qt::SkipEmptyParts);
    // A full name without a slash is both owner and name; "/" alone has no pieces, so it comes
    // back whole here while the owner is empty.
    return pieces.isEmpty() ? fullName : pieces.last();
}

bool isCommitHash(QStringView text)
{
    // Without this check an empty text would pass, since all_of holds for no characters.
    if (text.size() != 40)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

} // namespace zarn
