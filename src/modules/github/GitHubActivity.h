#pragma once

// The activity's building blocks: one usable event of the user, the fold of events into rows, and
// the details (commit headlines, pull titles, branch comparisons) that fill the rows in.
#include "modules/github/GitHubModel.h"

#include <QHash>
#include <QTimeZone>

#include <functional>

namespace zarn {

// One event of the user, mapped to the activity's vocabulary; the fold's input.
struct GitHubEvent {
    QString id;
    QString type; // empty when the answer had none
    QString repository;
    QDateTime date;
    GitHubActivityRow::Kind kind = GitHubActivityRow::Other{};
    std::optional<QString> title;
    QUrl url;
    std::optional<QString> head;   // push only
    std::optional<QString> before; // push only
    // Events with equal keys may fold into one row; none means never.
    std::optional<QString> mergeKey;
    bool operator==(const GitHubEvent&) const = default;
};

// Whether a comes before b: the later date first, then the larger numeric id (an id that is not a
// 64-bit decimal integer counts as 0).
bool githubEventPrecedes(const GitHubEvent& a, const GitHubEvent& b);

// Folds events (newest first) into at most `limit` rows, days told in `zone`. `pushPage` links a
// folded push: (repository, before, head) → the page comparing them.
QList<GitHubActivityRow> coalesceGitHubEvents(
    const QList<GitHubEvent>& events, const QTimeZone& zone, int limit,
    const std::function<QUrl(const QString&, const std::optional<QString>&, const std::optional<QString>&)>& pushPage);

// One branch comparison: how many commits the new head is ahead, and the service's status word.
struct GitHubComparison {
    qint64 aheadBy = 0;
    QString status;
    bool operator==(const GitHubComparison&) const = default;
};

// One thing the details query asks for: a commit's headline or a pull request's title.
struct GitHubDetailRequest {
    enum class Kind { commit, pull };
    QString repository;
    Kind kind = Kind::commit;
    QString hash;      // commit
    qint64 number = 0; // pull

    static GitHubDetailRequest commit(QString repository, QString hash) { return {std::move(repository), Kind::commit, std::move(hash), 0}; }
    static GitHubDetailRequest pull(QString repository, qint64 number) { return {std::move(repository), Kind::pull, {}, number}; }
    // The form targets are ordered by as text: commit("…") or pull(…).
    QString targetText() const;
    bool operator==(const GitHubDetailRequest&) const = default;
};
size_t qHash(const GitHubDetailRequest& request, size_t seed = 0) noexcept;

// The details learnt so far, keyed by the texts below.
struct GitHubActivityDetails {
    QHash<QString, QString> headlines;                // headline key → commit headline
    QHash<QString, GitHubComparison> comparisons;     // comparison key → comparison
    QHash<QString, QString> pullTitles;               // pull key → pull request title

    // repository@head
    static QString headlineKey(const QString& repository, const QString& head);
    // repository@before...head
    static QString comparisonKey(const QString& repository, const QString& before, const QString& head);
    // repository#number
    static QString pullKey(const QString& repository, qint64 number);

    // Fills what the maps know into a row that lacks it; never fetches.
    void annotateRow(GitHubActivityRow& row) const;
    void annotateRows(QList<GitHubActivityRow>& rows) const;

    qsizetype count() const { return headlines.size() + comparisons.size() + pullTitles.size(); }
    bool operator==(const GitHubActivityDetails&) const = default;
};

} // namespace zarn
