/*
 * Folds a newest-first run of events into rows and fills gaps in those rows from details kept in
 * three maps. The fold is a single pass that relies on the order githubEventPrecedes defines:
 * whatever comes later in the list is taken as older, so a row keeps the id, date and head of its
 * newest event. Annotating is a separate step that can be repeated as the maps grow, since it sets
 * a title or commit count only where none is present.
 */
#include "modules/github/GitHubActivity.h"

#include "modules/github/GitHubWire.h"

namespace zarn {

namespace {

qint64 numericId(const QString& id)
{
    return githubwire::parseInteger(id).value_or(0);
}

} // namespace

bool githubEventPrecedes(const GitHubEvent& a, const GitHubEvent& b)
{
    if (a.date != b.date)
        return a.date > b.date;
    // Ids are compared as numbers because text order would put "9" ahead of "10" among events of
    // the same date.
    return numericId(a.id) > numericId(b.id);
}

QList<GitHubActivityRow> coalesceGitHubEvents(
    const QList<GitHubEvent>& events, const QTimeZone& zone, int limit,
    const std::function<QUrl(const QString&, const std::optional<QString>&, const std::optional<QString>&)>& pushPage)
{
    QList<GitHubActivityRow> rows;
    rows.reserve(std::min<qsizetype>(events.size(), limit));
    QHash<QString, qsizetype> pushIndex; // merge key → position of a push row
    std::optional<QString> lastKey;
    // Each row's calendar day, told once: converting to the zone is the fold's costliest step.
    QList<QDate> rowDays;
    auto day = [&zone](const QDateTime& date) { return date.toTimeZone(zone).date(); };

    for (const GitHubEvent& event : events) {
        const auto* eventPush = std::get_if<GitHubActivityRow::Push>(&event.kind);
        std::optional<qsizetype> target;
        if (event.mergeKey) {
            if (eventPush) {
                // A push looks up its row by key, so it can fold into one that other rows have
                // since followed. Other kinds fold only into the last row.
                if (const auto found = pushIndex.constFind(*event.mergeKey); found != pushIndex.cend())
                    target = *found;
            } else if (!rows.isEmpty() && lastKey == event.mergeKey) {
                target = rows.size() - 1;
            }
        }
        // An event of another day starts its own row. If it is a push, the insert below then
        // points its key at that new row, so still older pushes gather there.
        if (target && rowDays[*target] == day(event.date)) {
            GitHubActivityRow& row = rows[*target];
            if (GitHubActivityRow::Push* push = row.push(); push && eventPush) {
                push->pushes += 1;
                // A sum needs both counts: 2 and 3 give 5, but an unknown count on either side
                // leaves the total unknown, for annotateRow to fill from a comparison.
                push->commits = push->commits && eventPush->commits
                                    ? std::optional(*push->commits + *eventPush->commits)
                                    : std::nullopt;
                // Only the older end moves: a push from B to C followed in the list by one from A
                // to B becomes A to C.
                row.before = event.before;
                // The link compares the oldest folded state with the newest head.
                row.url = pushPage(row.repository, event.before, row.head);
            }
            continue; // any other fold absorbs the event
        }
        if (!eventPush) {
            // An older push of this repository must not fold across this event.
            for (auto it = pushIndex.begin(); it != pushIndex.end();)
                it = rows[*it].repository == event.repository ? pushIndex.erase(it) : std::next(it);
        }
        if (rows.size() >= limit)
            continue; // dropped; later events may still fold into the rows kept
        rows.append(GitHubActivityRow{event.id, event.kind, event.repository, event.title, event.url, event.date,
                                      event.head, event.before});
        rowDays.append(day(event.date));
        // An event without a key resets this to none, which ends the run for non-push events.
        lastKey = event.mergeKey;
        if (eventPush && event.mergeKey)
            pushIndex.insert(*event.mergeKey, rows.size() - 1);
    }
    return rows;
}

QString GitHubDetailRequest::targetText() const
{
    return kind == Kind::commit ? QStringLiteral("commit(\"%1\")").arg(hash)
                                : QStringLiteral("pull(%1)").arg(number);
}

size_t qHash(const GitHubDetailRequest& request, size_t seed) noexcept
{
    // Covers the same four fields as the defaulted equality, so equal requests hash alike.
    return qHashMulti(seed, request.repository, int(request.kind), request.hash, request.number);
}

QString GitHubActivityDetails::headlineKey(const QString& repository, const QString& head)
{
    return repository + u'@' + head;
}

QString GitHubActivityDetails::comparisonKey(const QString& repository, const QString& before, const QString& head)
{
    return repository + u'@' + before + QStringLiteral("...") + head;
}

QString GitHubActivityDetails::pullKey(const QString& repository, qint64 number)
{
    return repository + u'#' + QString::number(number);
}

void GitHubActivityDetails::annotateRow(GitHubActivityRow& row) const
{
    if (GitHubActivityRow::Push* push = row.push()) {
        if (!row.title && row.head)
            if (const auto found = headlines.constFind(headlineKey(row.repository, *row.head)); found != headlines.cend())
                row.title = *found;
        if (!push->commits && row.head && row.before) {
            const auto found = comparisons.constFind(comparisonKey(row.repository, *row.before, *row.head));
            if (found != comparisons.cend()) {
                push->commits = found->aheadBy;
                // Diverged or behind means the new head lacks commits the old one had, so the
                // branch was rewritten. A flag already set stays set.
                push->forced = push->forced || found->status == u"diverged" || found->status == u"behind";
            }
        }
        return;
    }
    std::optional<qint64> number;
    if (const auto* pull = std::get_if<GitHubActivityRow::PullRequest>(&row.kind))
        number = pull->number;
    else if (const auto* review = std::get_if<GitHubActivityRow::Review>(&row.kind))
        number = review->number;
    else if (const auto* comment = std::get_if<GitHubActivityRow::ReviewComment>(&row.kind))
        number = comment->number;
    if (number && !row.title)
        if (const auto found = pullTitles.constFind(pullKey(row.repository, *number)); found != pullTitles.cend())
            row.title = *found;
}

void GitHubActivityDetails::annotateRows(QList<GitHubActivityRow>& rows) const
{
    for (GitHubActivityRow& row : rows)
        annotateRow(row);
}

} // namespace zarn
