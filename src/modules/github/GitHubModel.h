#pragma once

// The values the GitHub client makes and the store and views read: plain copies compared by value,
// with the small rules that belong to them (token kinds, scopes, repository names).
#include "platform/GitHubToken.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QCoreApplication>
#include <QUrl>

#include <array>
#include <expected>
#include <optional>
#include <string_view>
#include <variant>

namespace zarn {

// The GitHub texts in the interface language, all in one context (a class's own tr() would put them
// in its own); `gitHubCountText` takes a key with "%n".
inline QString gitHubText(const char* text) { return QCoreApplication::translate("GitHub", text); }
inline QString gitHubCountText(const char* text, qint64 count)
{
    return QCoreApplication::translate("GitHub", text, nullptr, int(count));
}

// The names of an enumeration's cases, in declaration order: its raw values. Each enumeration with
// text raw values specialises this.
template<typename E>
struct GitHubRawNames;

// The case's name.
template<typename E>
QString rawValue(E value)
{
    const std::string_view name = GitHubRawNames<E>::names[std::size_t(value)];
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The case named exactly (with case) by the text; none for any other text.
template<typename E>
std::optional<E> fromRawValue(QStringView text)
{
    const auto& names = GitHubRawNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (text == QLatin1String(names[i].data(), qsizetype(names[i].size())))
            return E(i);
    return std::nullopt;
}

// The five sections of the widget, in the order the store's tables index them.
enum class GitHubSection { pulls, activity, repositories, projects, notifications };
template<>
struct GitHubRawNames<GitHubSection> {
    static constexpr std::array<std::string_view, 5> names{"pulls", "activity", "repositories", "projects",
                                                           "notifications"};
};
inline constexpr std::array<GitHubSection, 5> kGitHubSections{GitHubSection::pulls, GitHubSection::activity,
                                                              GitHubSection::repositories, GitHubSection::projects,
                                                              GitHubSection::notifications};
inline size_t qHash(GitHubSection section, size_t seed = 0) noexcept { return ::qHash(int(section), seed); }
using GitHubSections = QSet<GitHubSection>;

// Why a read failed. `url` belongs to ssoRequired and `until` to rateLimited; both stay absent for
// the other cases, so equality compares what each case carries.
struct GitHubProblem {
    enum class Kind { ssoRequired, rateLimited, badToken, forbidden, notFound, offline, unreachable };
    Kind kind = Kind::unreachable;
    // Where the organisation's single sign-on is authorised, when the service said.
    std::optional<QUrl> url;
    // When the rate limit resets, when known.
    std::optional<QDateTime> until;

    static GitHubProblem ssoRequired(std::optional<QUrl> url = std::nullopt) { return {Kind::ssoRequired, std::move(url), {}}; }
    static GitHubProblem rateLimited(std::optional<QDateTime> until = std::nullopt) { return {Kind::rateLimited, {}, std::move(until)}; }
    static GitHubProblem badToken() { return {Kind::badToken, {}, {}}; }
    static GitHubProblem forbidden() { return {Kind::forbidden, {}, {}}; }
    static GitHubProblem notFound() { return {Kind::notFound, {}, {}}; }
    static GitHubProblem offline() { return {Kind::offline, {}, {}}; }
    static GitHubProblem unreachable() { return {Kind::unreachable, {}, {}}; }

    bool operator==(const GitHubProblem&) const = default;
};

// The failure of a read.
struct GitHubProblemError {
    GitHubProblem problem;
    bool operator==(const GitHubProblemError&) const = default;
};

// One section's read: its value or its problem, the poll interval the service asked for and whether
// single sign-on kept some data out.
template<typename T>
struct GitHubOutcome {
    std::expected<T, GitHubProblemError> result = std::unexpected(GitHubProblemError{});
    // Seconds.
    std::optional<double> pollInterval;
    bool isPartial = false;

    static GitHubOutcome success(T value, std::optional<double> poll = std::nullopt, bool partial = false)
    {
        return {std::move(value), poll, partial};
    }
    static GitHubOutcome failure(GitHubProblem problem)
    {
        return {std::unexpected(GitHubProblemError{std::move(problem)}), std::nullopt, false};
    }
    bool operator==(const GitHubOutcome&) const = default;
};

enum class GitHubTokenKind { classic, fineGrained, oauth, app, unknown };
template<>
struct GitHubRawNames<GitHubTokenKind> {
    static constexpr std::array<std::string_view, 5> names{"classic", "fineGrained", "oauth", "app", "unknown"};
};

// The kind a token's prefix tells, after trimming white space and line breaks at both ends.
GitHubTokenKind githubTokenKind(const QString& token);
// Classic and OAuth tokens report their scopes, so a missing one can be named.
bool reportsScopes(GitHubTokenKind kind);

// What the token may read.
struct GitHubAccess {
    GitHubTokenKind kind = GitHubTokenKind::unknown;
    // The scopes the service reported in "X-OAuth-Scopes"; absent when no such header was seen.
    // An empty set means the token holds no scope at all.
    std::optional<QSet<QString>> scopes;

    // A lack of rights the user can acknowledge.
    struct Shortfall {
        enum class Kind { scopes, singleOwner };
        Kind kind = Kind::scopes;
        QStringList scopes; // for `scopes`: the missing ones, in the order of missingScopes
        bool operator==(const Shortfall&) const = default;
    };

    // The wanted scopes the token lacks: "repo", "read:org", "read:project", "notifications", in
    // that order; empty when the scopes are unknown or the kind reports none.
    QStringList missingScopes() const;
    // The header's scope names: absent text gives none, present text a set (maybe empty).
    static std::optional<QSet<QString>> parseScopes(const std::optional<QString>& header);

    bool operator==(const GitHubAccess&) const = default;
};

// Why a section is unavailable although the token works.
struct GitHubAccessGap {
    enum class Kind { missingScope, fineGrained };
    Kind kind = Kind::fineGrained;
    QString scope; // for missingScope: the scope the token would need

    static GitHubAccessGap missingScope(QString scope) { return {Kind::missingScope, std::move(scope)}; }
    static GitHubAccessGap fineGrainedToken() { return {Kind::fineGrained, {}}; }
    bool operator==(const GitHubAccessGap&) const = default;
};

// Who a token belongs to.
struct GitHubIdentity {
    QString login;
    GitHubAccess access;
    bool operator==(const GitHubIdentity&) const = default;
};

struct GitHubPullStatus {
    enum class State { open, draft, merged, closed };
    enum class Review { approved, changesRequested, required, none };
    enum class Checks { passing, failing, pending, none };
    enum class Merge { clean, conflicting, unknown };
    State state = State::open;
    Review review = Review::none;
    Checks checks = Checks::none;
    Merge merge = Merge::unknown;
    bool operator==(const GitHubPullStatus&) const = default;
};
template<>
struct GitHubRawNames<GitHubPullStatus::State> {
    static constexpr std::array<std::string_view, 4> names{"open", "draft", "merged", "closed"};
};
template<>
struct GitHubRawNames<GitHubPullStatus::Review> {
    static constexpr std::array<std::string_view, 4> names{"approved", "changesRequested", "required", "none"};
};
template<>
struct GitHubRawNames<GitHubPullStatus::Checks> {
    static constexpr std::array<std::string_view, 4> names{"passing", "failing", "pending", "none"};
};
template<>
struct GitHubRawNames<GitHubPullStatus::Merge> {
    static constexpr std::array<std::string_view, 3> names{"clean", "conflicting", "unknown"};
};

// One line of a pull-request, issue or notification list.
struct GitHubItem {
    enum class Kind { pullRequest, issue, release, discussion, other };
    QString id;
    QString title;
    QString repository; // owner/name
    std::optional<qint64> number;
    QUrl url;
    QDateTime updated;
    Kind kind = Kind::other;
    std::optional<GitHubPullStatus> pull;
    std::optional<QString> author;
    bool operator==(const GitHubItem&) const = default;
};
template<>
struct GitHubRawNames<GitHubItem::Kind> {
    static constexpr std::array<std::string_view, 5> names{"pullRequest", "issue", "release", "discussion", "other"};
};

struct GitHubList {
    qint64 total = 0; // at least items.size()
    QList<GitHubItem> items;
    bool isTruncated = false;

    static const GitHubList& empty();
    bool operator==(const GitHubList&) const = default;
};

struct GitHubPulls {
    GitHubList reviews;
    GitHubList mine;
    GitHubList recent;
    GitHubList assigned;
    bool operator==(const GitHubPulls&) const = default;
};

// One line of the activity list.
struct GitHubActivityRow {
    enum class RefKind { repository, branch, tag };
    enum class PullAction { opened, merged, closed, reopened, updated };
    enum class ReviewState { approved, changesRequested, commented };
    enum class IssueAction { opened, closed, reopened, updated };

    // What happened, with its details: one struct per case.
    struct Push {
        QString branch;
        qint64 pushes = 1; // how many pushes the row stands for
        std::optional<qint64> commits;
        bool forced = false;
        bool operator==(const Push&) const = default;
    };
    struct PullRequest {
        PullAction action = PullAction::updated;
        qint64 number = 0;
        bool operator==(const PullRequest&) const = default;
    };
    struct Review {
        ReviewState state = ReviewState::commented;
        qint64 number = 0;
        bool operator==(const Review&) const = default;
    };
    struct ReviewComment {
        qint64 number = 0;
        bool operator==(const ReviewComment&) const = default;
    };
    struct Issue {
        IssueAction action = IssueAction::updated;
        qint64 number = 0;
        bool operator==(const Issue&) const = default;
    };
    struct Comment {
        qint64 number = 0;
        bool onPullRequest = false;
        bool operator==(const Comment&) const = default;
    };
    struct Release {
        QString tag;
        bool operator==(const Release&) const = default;
    };
    struct Fork {
        std::optional<QString> into; // the new repository's full name
        bool operator==(const Fork&) const = default;
    };
    struct Create {
        RefKind refKind = RefKind::branch;
        std::optional<QString> name;
        bool operator==(const Create&) const = default;
    };
    struct Delete {
        RefKind refKind = RefKind::branch;
        QString name;
        bool operator==(const Delete&) const = default;
    };
    struct Other {
        QString type; // the service's event type
        bool operator==(const Other&) const = default;
    };
    struct CommitComment { bool operator==(const CommitComment&) const = default; };
    struct Star { bool operator==(const Star&) const = default; };
    struct MadePublic { bool operator==(const MadePublic&) const = default; };
    struct Member { bool operator==(const Member&) const = default; };
    struct Wiki { bool operator==(const Wiki&) const = default; };
    struct Discussion { bool operator==(const Discussion&) const = default; };
    using Kind = std::variant<Push, PullRequest, Review, ReviewComment, Issue, Comment, Release, Fork, Create, Delete,
                              Other, CommitComment, Star, MadePublic, Member, Wiki, Discussion>;

    QString id;
    Kind kind = Other{};
    QString repository; // owner/name
    std::optional<QString> title;
    QUrl url;
    QDateTime date;
    std::optional<QString> head;   // push: the commit the branch points to afterwards
    std::optional<QString> before; // push: the commit it pointed to before

    Push* push() { return std::get_if<Push>(&kind); }
    const Push* push() const { return std::get_if<Push>(&kind); }
    bool operator==(const GitHubActivityRow&) const = default;
};
template<>
struct GitHubRawNames<GitHubActivityRow::RefKind> {
    static constexpr std::array<std::string_view, 3> names{"repository", "branch", "tag"};
};
template<>
struct GitHubRawNames<GitHubActivityRow::PullAction> {
    static constexpr std::array<std::string_view, 5> names{"opened", "merged", "closed", "reopened", "updated"};
};
template<>
struct GitHubRawNames<GitHubActivityRow::ReviewState> {
    static constexpr std::array<std::string_view, 3> names{"approved", "changesRequested", "commented"};
};
template<>
struct GitHubRawNames<GitHubActivityRow::IssueAction> {
    static constexpr std::array<std::string_view, 4> names{"opened", "closed", "reopened", "updated"};
};

struct GitHubActivity {
    QList<GitHubActivityRow> rows; // newest first

    // The first push row, in list order.
    std::optional<GitHubActivityRow> lastPush() const;
    bool operator==(const GitHubActivity&) const = default;
};

struct GitHubRepository {
    qint64 id = 0;
    QString fullName;
    QUrl url;
    bool isPrivate = false;
    std::optional<QString> visibility;
    std::optional<QString> language;
    qint64 stars = 0;
    qint64 openIssuesAndPulls = 0;
    std::optional<QDateTime> pushed;
    bool isArchived = false;
    bool isFork = false;
    std::optional<QString> description; // never empty text

    // The first piece of the full name split at "/" (empty pieces dropped), or empty text.
    QString owner() const;
    // The last piece, or the whole full name when there is none.
    QString name() const;
    bool operator==(const GitHubRepository&) const = default;
};

struct GitHubRepositories {
    QList<GitHubRepository> items;
    // A lower bound of the count, known only when the answer pointed to a last page.
    std::optional<qint64> totalFloor;
    bool isTruncated = false;
    bool operator==(const GitHubRepositories&) const = default;
};

struct GitHubProject {
    QString id;
    QString title;
    QString owner; // may be empty
    qint64 number = 0;
    QUrl url;
    bool isClosed = false;
    bool isPublic = false;
    std::optional<qint64> itemCount;
    QDateTime updated;
    std::optional<QString> summary; // never empty text
    bool operator==(const GitHubProject&) const = default;
};

// The projects section: the readable projects and how many the service withheld, or the gap that
// keeps the token from projects.
struct GitHubProjects {
    struct Available {
        QList<GitHubProject> projects;
        qint64 hidden = 0;
        bool operator==(const Available&) const = default;
    };
    std::variant<Available, GitHubAccessGap> value;

    static GitHubProjects available(QList<GitHubProject> projects, qint64 hidden) { return {Available{std::move(projects), hidden}}; }
    static GitHubProjects unavailable(GitHubAccessGap gap) { return {std::move(gap)}; }
    bool operator==(const GitHubProjects&) const = default;
};

// The notifications section: the first page, or the gap that keeps the token from it.
struct GitHubNotifications {
    std::variant<GitHubList, GitHubAccessGap> value;

    static GitHubNotifications available(GitHubList list) { return {std::move(list)}; }
    static GitHubNotifications unavailable(GitHubAccessGap gap) { return {std::move(gap)}; }
    bool operator==(const GitHubNotifications&) const = default;
};

// One fetch over the wanted sections; a section not wanted stays absent.
struct GitHubFetch {
    std::optional<GitHubOutcome<GitHubPulls>> pulls;
    std::optional<GitHubOutcome<GitHubActivity>> activity;
    std::optional<GitHubOutcome<GitHubRepositories>> repositories;
    std::optional<GitHubOutcome<GitHubProjects>> projects;
    std::optional<GitHubOutcome<GitHubNotifications>> notifications;
    // The current token's kind and last reported scopes at the end of the fetch; absent without a token.
    std::optional<GitHubAccess> access;
    bool operator==(const GitHubFetch&) const = default;
};

// Exactly 40 characters, each 0-9 or a-f (lower case only).
bool isCommitHash(QStringView text);

} // namespace zarn
