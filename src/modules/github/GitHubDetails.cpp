// The activity's details: commit headlines and pull titles in one GraphQL query, branch
// comparisons one REST request each, the marks of what the service did not give, and the back-off.
#include "modules/github/GitHubClient.h"

#include "modules/github/GitHubWire.h"

#include <QJsonArray>
#include <QMap>

namespace zarn {

using namespace githubwire;

namespace {

// Owner and name, when the request can be written into the document without any escaping.
std::optional<std::pair<QString, QString>> safeRepository(const GitHubDetailRequest& request)
{
    // Empty pieces are skipped, so "octo/zarn" gives two pieces and goes on, while "octo" gives
    // one and "octo/zarn/x" three, and both are turned away. The name check is what lets the two
    // texts stand between the quotes of the query as they are.
    const QStringList pieces = request.repository.split(u'/', Qt::SkipEmptyParts);
    if (pieces.size() != 2 || !isNameText(pieces[0]) || !isNameText(pieces[1]))
        return std::nullopt;
    // The test follows the kind: a commit needs a well-formed hash, a pull request a number above
    // zero. The field that the kind does not use is not looked at.
    if (request.kind == GitHubDetailRequest::Kind::commit ? !isCommitHash(request.hash) : request.number <= 0)
        return std::nullopt;
    return std::pair(pieces[0], pieces[1]);
}

// The key under which fetchDetails caches or marks an answer. It has to match the key
// resolveActivityDetails builds for the same row, or a detail already fetched would not be found
// and would be asked for again.
QString detailKey(const GitHubDetailRequest& request)
{
    return request.kind == GitHubDetailRequest::Kind::commit
             ? GitHubActivityDetails::headlineKey(request.repository, request.hash)
             : GitHubActivityDetails::pullKey(request.repository, request.number);
}

// Covers the three row kinds whose pull request title can be looked up by number. A Comment row
// gives none even when it stands on a pull request, so no title is fetched for it.
std::optional<qint64> pullNumber(const GitHubActivityRow& row)
{
    if (const auto* pull = std::get_if<GitHubActivityRow::PullRequest>(&row.kind))
        return pull->number;
    if (const auto* review = std::get_if<GitHubActivityRow::Review>(&row.kind))
        return review->number;
    if (const auto* comment = std::get_if<GitHubActivityRow::ReviewComment>(&row.kind))
        return comment->number;
    return std::nullopt;
}

} // namespace

// A mark blocks while its time lies ahead: one set to 12:30 blocks at 12:29 and no longer at
// 12:30. An expired mark stays in the table and just stops counting.
bool GitHubClient::isBlocked(const QString& key, const QDateTime& now) const
{
    const auto found = m_unresolvable.constFind(key);
    return found != m_unresolvable.cend() && *found > now;
}

// Choosing has a side effect: the returned keys are held in m_comparing, and fetchComparison is
// what releases them. A caller must start fetchComparison for each returned pair, or that
// comparison stays left out of later passes.
QList<std::pair<QString, QUrl>> GitHubClient::comparisonCandidates(const QList<GitHubActivityRow>& rows,
                                                                   const QDateTime& now)
{
    QList<std::pair<QString, QUrl>> chosen;
    QSet<QString> keys;
    for (const GitHubActivityRow& row : rows) {
        const GitHubActivityRow::Push* push = row.push();
        // A push needs a comparison when its commit count is unknown and both of its ends are
        // known. A count told by the event itself saves the request.
        if (!push || push->commits || !row.head || !row.before)
            continue;
        // Git writes zeros for the old side when a push creates a branch, so such a start, like an
        // empty one, names no commit to compare with.
        if (row.before->isEmpty() || std::all_of(row.before->begin(), row.before->end(), [](QChar c) { return c == u'0'; }))
            continue;
        const std::optional<QUrl> url = compareURL(row.repository, *row.before, *row.head);
        if (!url)
            continue;
        const QString key = GitHubActivityDetails::comparisonKey(row.repository, *row.before, *row.head);
        if (m_details.comparisons.contains(key) || isBlocked(key, now) || m_comparing.contains(key) || keys.contains(key))
            continue;
        keys.insert(key);
        chosen.append({key, *url});
        // Entered before any request starts, so an overlapping pass leaves this one out.
        m_comparing.insert(key);
    }
    return chosen;
}

// The list is held by reference across suspensions, so the caller must keep it alive and unchanged
// until the task ends. fetchActivity does so by awaiting the task while the list sits in its own
// frame.
QCoro::Task<void> GitHubClient::resolveActivityDetails(QList<GitHubActivityRow>& rows)
{
    const QDateTime now = this->now();
    // During the back-off no request goes out, yet the rows still get what earlier passes cached.
    if (m_detailsResume && *m_detailsResume > now) {
        m_details.annotateRows(rows);
        co_return;
    }
    QList<GitHubDetailRequest> requests;
    for (const GitHubActivityRow& row : rows) {
        // A push is asked about by its head commit, other rows by their pull request number, and
        // rows that already have a title by neither. Keys that are cached or still blocked are
        // left out, so a repeated pass over the same rows asks just for what is missing.
        if (row.push()) {
            if (row.title || !row.head || !isCommitHash(*row.head))
                continue;
            const QString key = GitHubActivityDetails::headlineKey(row.repository, *row.head);
            if (!m_details.headlines.contains(key) && !isBlocked(key, now))
                requests << GitHubDetailRequest::commit(row.repository, *row.head);
        } else if (const std::optional<qint64> number = pullNumber(row); number && !row.title) {
            const QString key = GitHubActivityDetails::pullKey(row.repository, *number);
            if (!m_details.pullTitles.contains(key) && !isBlocked(key, now))
                requests << GitHubDetailRequest::pull(row.repository, *number);
        }
    }
    // The cut to 12 rows comes before the filter and counts rows of all kinds: a push in
    // thirteenth place is not compared, even if the twelve before it need nothing. Headlines and
    // titles above have no such cut, since they share one query.
    const QList<std::pair<QString, QUrl>> comparisons = comparisonCandidates(rows.mid(0, 12), now);
    if (requests.isEmpty() && comparisons.isEmpty()) {
        m_details.annotateRows(rows);
        co_return;
    }
    // One group of concurrent children; the pass waits for all of them.
    std::vector<QCoro::Task<void>> children;
    // A QCoro task starts running when it is called, so pushing the children here already sets the
    // requests going, and the loop of co_await below only collects their ends. The limiter decides
    // how many are really in flight.
    if (!requests.isEmpty())
        children.push_back(fetchDetails(requests));
    for (const auto& [key, url] : comparisons)
        children.push_back(fetchComparison(key, url));
    for (QCoro::Task<void>& child : children)
        co_await child;
    trimDetailsCache();
    m_details.annotateRows(rows);
}

// The cache is handed back as an explicit copy: QCoro's task takes what `co_return` names through a
// forwarding reference and moves from it, so naming the member would empty the cache that the
// next answer reads.
QCoro::Task<GitHubActivityDetails> GitHubClient::compareRows(QList<GitHubActivityRow> rows)
{
    const QDateTime now = this->now();
    if (m_detailsResume && *m_detailsResume > now)
        co_return GitHubActivityDetails(m_details);
    const QList<std::pair<QString, QUrl>> comparisons = comparisonCandidates(rows.mid(0, 8), now);
    // The list is also empty when another pass holds the keys in m_comparing. This pass does not
    // wait for the other one and answers with what the cache holds now.
    if (comparisons.isEmpty())
        co_return GitHubActivityDetails(m_details);
    std::vector<QCoro::Task<void>> children;
    for (const auto& [key, url] : comparisons)
        children.push_back(fetchComparison(key, url));
    for (QCoro::Task<void>& child : children)
        co_await child;
    trimDetailsCache();
    co_return GitHubActivityDetails(m_details);
}

std::pair<std::optional<QString>, QHash<QString, GitHubDetailRequest>>
GitHubClient::detailsQuery(const QList<GitHubDetailRequest>& requests)
{
    // Repository → its targets, both in character-code order: QMap orders QStrings that way.
    QMap<QString, QMap<QString, GitHubDetailRequest>> groups;
    QMap<QString, std::pair<QString, QString>> names;
    for (const GitHubDetailRequest& request : requests) {
        const std::optional<std::pair<QString, QString>> ownerAndName = safeRepository(request);
        if (!ownerAndName)
            continue; // never written, so asked for again on the next pass
        // Two rows with the same target fall on one entry here, so the query asks for it once and
        // the answer serves both through the shared cache key.
        groups[request.repository].insert(request.targetText(), request);
        names.insert(request.repository, *ownerAndName);
    }
    QHash<QString, GitHubDetailRequest> aliases;
    if (groups.isEmpty())
        return {std::nullopt, aliases};
    QStringList lines{QStringLiteral("query ZarnPlusDetails {")};
    // Repositories are numbered r0, r1 and so on, and targets d0, d1 within each. Two targets in
    // the first repository and one in the second give the alias paths "r0.d0", "r0.d1" and
    // "r1.d0", which readDetailsAnswer uses to find its way back to the requests.
    int i = 0;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group, ++i) {
        QStringList clauses;
        int j = 0;
        for (const GitHubDetailRequest& request : group.value()) {
            const QString alias = QStringLiteral("d%1").arg(j++);
            clauses << (request.kind == GitHubDetailRequest::Kind::commit
                            ? alias + QStringLiteral(": object(oid: \"%1\") { ... on Commit { messageHeadline } }").arg(request.hash)
                            : alias + QStringLiteral(": pullRequest(number: %1) { title }").arg(request.number));
            aliases.insert(QStringLiteral("r%1.").arg(i) + alias, request);
        }
        const auto& [owner, name] = names.value(group.key());
        // The four values go in with one arg call, which replaces the markers in a single pass.
        // With chained calls, text already put in could be searched for markers again.
        lines << QStringLiteral("  r%1: repository(owner: \"%2\", name: \"%3\") { %4 }").arg(QString::number(i), owner, name, clauses.join(u' '));
    }
    lines << QStringLiteral("}");
    return {lines.join(u'\n'), aliases};
}

GitHubDecoded<GitHubClient::DetailsAnswer> GitHubClient::readDetailsAnswer(
    const QByteArray& body, const QHash<QString, GitHubDetailRequest>& aliases)
{
    DetailsAnswer answer;
    try {
        const QJsonObject envelope = rootObject(body);
        const QList<GitHubGraphQLError> errors = GitHubGraphQLError::readAll(envelope);
        const std::optional<QJsonObject> data = optObject(envelope, key("data"));
        // Missing data is told apart from an unreadable body: here the errors travel along, so
        // that fetchDetails can derive a back-off from them, while the catch below returns a
        // failure without any.
        if (!data)
            return std::unexpected(GitHubDecodeFailure{GitHubGraphQLFailure{errors}});
        // Type-check the whole shape first: repositories and targets are objects or null, their
        // texts texts.
        for (auto repository = data->begin(); repository != data->end(); ++repository)
            if (const std::optional<QJsonObject> targets = optObject(repository.value()))
                for (auto target = targets->begin(); target != targets->end(); ++target)
                    if (const std::optional<QJsonObject> detail = optObject(target.value())) {
                        // The results are not used. A value of the wrong type throws, so one
                        // misfit anywhere fails the answer before a single detail is taken from
                        // it.
                        optText(*detail, key("messageHeadline"));
                        optText(*detail, key("title"));
                    }
        for (auto entry = aliases.cbegin(); entry != aliases.cend(); ++entry) {
            const QString& path = entry.key();
            // "r0.d1" splits into "r0" for the repository and "d1" for the target within it.
            const QString repositoryAlias = path.section(u'.', 0, 0);
            const QString targetAlias = path.section(u'.', 1);
            const std::optional<QJsonObject> repository = optObject(data->value(repositoryAlias));
            const std::optional<QJsonObject> target = repository ? optObject(repository->value(targetAlias)) : std::nullopt;
            if (target) {
                const std::optional<QString> text = optText(*target, key("messageHeadline")).has_value()
                                                        ? optText(*target, key("messageHeadline"))
                                                        : optText(*target, key("title"));
                // A text of blanks counts as no text, so its request goes on to the error checks
                // below instead of caching an empty title.
                const QString trimmed = text.value_or(QString()).trimmed();
                if (!trimmed.isEmpty()) {
                    answer.resolved.insert(entry.value(), trimmed);
                    continue;
                }
            }
            // An error on the repository concerns its targets too: for "r0.d1" both the paths
            // "r0.d1" and "r0" are collected, but not "r0.d0".
            QList<GitHubGraphQLError> pointing;
            for (const QString& wanted : {path, repositoryAlias})
                for (const GitHubGraphQLError& error : errors)
                    if (error.path && error.path->join(u'.') == wanted)
                        pointing << error;
            // A refusal wins over NOT_FOUND when both point at the target, because it is marked
            // for a limited time and the other for good.
            const bool refused = std::any_of(pointing.begin(), pointing.end(), [](const GitHubGraphQLError& e) {
                return e.type == u"FORBIDDEN" || e.message.value_or(QString()).contains(QLatin1String("SAML"), Qt::CaseInsensitive);
            });
            if (refused)
                answer.refused << entry.value();
            else if (!pointing.isEmpty()) {
                // Other error types, such as a timeout of the service, leave the request in none
                // of the lists, so the next pass asks again.
                if (std::any_of(pointing.begin(), pointing.end(), [](const GitHubGraphQLError& e) { return e.type == u"NOT_FOUND"; }))
                    answer.notFound << entry.value();
            } else if (repository) {
                // The repository was readable and no error points here, so the target itself is
                // missing or has no text. A null repository without an error proves nothing and is
                // left open.
                answer.notFound << entry.value();
            }
        }
    } catch (const GitHubWireError&) {
        return std::unexpected(GitHubDecodeFailure{});
    }
    return answer;
}

QCoro::Task<void> GitHubClient::fetchDetails(QList<GitHubDetailRequest> requests)
{
    const auto [document, aliases] = detailsQuery(requests);
    if (!document)
        co_return;
    const Sent sent = co_await postGraphQL(*document);
    // A token replaced during the wait arrives here as badToken, so the answer to the old token
    // does not reach the caches; deferDetails ignores that kind.
    if (!sent) {
        deferDetails(sent.error());
        co_return;
    }
    const GitHubDecoded<DetailsAnswer> answer = readDetailsAnswer(sent->body, aliases);
    if (!answer) {
        if (answer.error().graphQL)
            deferDetails(graphQLProblem(answer.error().graphQL->errors, &sent->response, now()));
        co_return; // an unreadable answer changes nothing: the same is asked next time
    }
    for (auto resolved = answer->resolved.cbegin(); resolved != answer->resolved.cend(); ++resolved) {
        const GitHubDetailRequest& request = resolved.key();
        if (request.kind == GitHubDetailRequest::Kind::pull)
            m_details.pullTitles.insert(detailKey(request), resolved.value());
        else
            m_details.headlines.insert(detailKey(request), resolved.value());
    }
    // Read after the answer has come, so the wait of a refused detail counts from the answer and
    // not from the start of the request.
    const QDateTime now = this->now();
    for (const GitHubDetailRequest& request : answer->notFound)
        m_unresolvable.insert(detailKey(request), distantFuture());
    for (const GitHubDetailRequest& request : answer->refused)
        m_unresolvable.insert(detailKey(request), now.addSecs(kRefusalSeconds));
}

QCoro::Task<void> GitHubClient::fetchComparison(QString key, QUrl url)
{
    // Without a usable token no request is made, but the key must still be released, or the
    // comparison would stay marked as running.
    const std::optional<QString> token = sendableToken();
    if (!token) {
        m_comparing.remove(key);
        co_return;
    }
    const Sent sent = co_await send(makeRequest(url, *token));
    if (sent) {
        const int status = sent->response.statusCode;
        if (status == 200) {
            try {
                const QJsonObject entry = rootObject(sent->body);
                // Both values are read before the insert, so a throw leaves the cache as it was,
                // and with no mark set the comparison can be asked for again. The parameter named
                // key hides the wire helper of that name here, hence the spelled-out views.
                m_details.comparisons.insert(key, GitHubComparison{integer(entry, QLatin1StringView("ahead_by")),
                                                                   text(entry, QLatin1StringView("status"))});
            } catch (const GitHubWireError&) {
            }
        } else if (status == 404 || status == 422) {
            // Asking again would not help for these statuses, so the mark has no practical end. It
            // goes when the tables are emptied.
            m_unresolvable.insert(key, distantFuture());
        } else if (const std::optional<GitHubProblem> problem = responseProblem(sent->response, sent->body, now())) {
            // A refusal here concerns one repository, so just this comparison waits. In
            // fetchDetails a refusal of the whole query puts off the whole pass instead.
            if (problem->kind == GitHubProblem::Kind::forbidden || problem->kind == GitHubProblem::Kind::ssoRequired)
                m_unresolvable.insert(key, now().addSecs(kRefusalSeconds));
            else
                deferDetails(*problem);
        }
    }
    m_comparing.remove(key);
}

void GitHubClient::deferDetails(const GitHubProblem& problem)
{
    std::optional<QDateTime> candidate;
    switch (problem.kind) {
    case GitHubProblem::Kind::rateLimited:
        // A rate limit without a known end waits 60 seconds from now.
        candidate = problem.until.value_or(now().addSecs(60));
        break;
    case GitHubProblem::Kind::ssoRequired:
    case GitHubProblem::Kind::forbidden:
        candidate = now().addSecs(kRefusalSeconds);
        break;
    default:
        // Other problems, such as a lost connection, set no back-off, so the next pass tries at
        // once.
        return;
    }
    // The back-off only ever moves later.
    if (!m_detailsResume || *candidate > *m_detailsResume)
        m_detailsResume = candidate;
}

void GitHubClient::trimDetailsCache()
{
    // With 600 entries nothing happens; with 601 both tables are emptied together, marks without
    // an end included. A running back-off stays in force.
    if (m_details.count() + m_unresolvable.size() > kDetailsCap) {
        m_details = {};
        m_unresolvable.clear();
    }
}

} // namespace zarn
