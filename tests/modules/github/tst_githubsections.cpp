// Four section reads of the GitHub client against a server on 127.0.0.1: the pull-request
// searches, the repositories, the projects and the notifications, with their answers decoded
// strictly, their lists counted from the Link header, and what a token may not read.
#include "GitHubFixture.h"

#include <QJsonArray>

using namespace zarn;
using namespace zarn::test;

// Checks a client's decoding and access rules by letting it talk to a scripted HTTP server, or by
// handing raw bodies straight to its decoders. Small builders make valid JSON objects, and a test
// overrides or removes the one field it is about. Tests that use the server build their own
// GitHubWorld, set a token and script the answer before they wait on a fetch, so no token, queued
// reply or remembered gap carries over between them. Table-driven tests pass their expected values
// through QFETCH, which needs the metatypes declared here.
Q_DECLARE_METATYPE(GitHubPullStatus)
Q_DECLARE_METATYPE(GitHubProblem)
Q_DECLARE_METATYPE(GitHubOutcome<GitHubProjects>)

namespace {

const QString kGraphQL = QStringLiteral("/graphql");
const QString kRepos = QStringLiteral("/user/repos");
const QString kNotifications = QStringLiteral("/notifications");

// Gives a search entry that decodes as it stands, so a test names just the field it changes. A
// null passed in `more` stays in the object as an explicit null; to leave a key out, the caller
// has to remove it afterwards, as searchesToLists does with "id".
QJsonObject node(const char* id, QJsonObject more = {})
{
    QJsonObject object{{"id", id},
                       {"number", 7},
                       {"title", QStringLiteral("Title %1").arg(id)},
                       {"url", QStringLiteral("https://github.com/octo/app/pull/%1").arg(id)},
                       {"updatedAt", "2026-03-09T10:00:00Z"},
                       {"repository", QJsonObject{{"nameWithOwner", "octo/app"}}},
                       {"author", QJsonObject{{"login", "mona"}}}};
    // Inserting under an existing key replaces its value, which lets `more` override the defaults
    // as well as add to them.
    for (auto it = more.begin(); it != more.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// The count is passed apart from the nodes so that the two can disagree, for example 35 matches
// with 20 nodes returned.
QJsonObject search(int count, QJsonArray nodes) { return {{"issueCount", count}, {"nodes", nodes}}; }

QByteArray pullsAnswer(QJsonObject data) { return json(QJsonObject{{"data", data}}); }

// Holds the fields a repository entry is given by default; "private" is among them because an
// entry without it makes the whole answer fail. Optional fields such as the star count come in
// through `more`.
QJsonObject repository(int id, QJsonObject more = {})
{
    QJsonObject object{{"id", id},
                       {"full_name", QStringLiteral("octo/repo%1").arg(id)},
                       {"html_url", QStringLiteral("https://github.com/octo/repo%1").arg(id)},
                       {"private", false}};
    for (auto it = more.begin(); it != more.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// The title repeats the id, and no owner is set. A test that expects an owner must supply one
// through `more` or through the login of the surrounding organization.
QJsonObject project(const char* id, bool closed, const char* updated, QJsonObject more = {})
{
    QJsonObject object{{"id", id},
                       {"number", 1},
                       {"title", QString::fromLatin1(id)},
                       {"url", QStringLiteral("https://github.com/orgs/acme/projects/%1").arg(id)},
                       {"closed", closed},
                       {"updatedAt", updated}};
    for (auto it = more.begin(); it != more.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Nulls in `own` count towards totalCount, since it is the array's size. Two withheld entries
// therefore arrive as a total of 2 with two null nodes.
QByteArray projectsAnswer(QJsonArray own, QJsonArray organizations = {})
{
    return json(QJsonObject{{"data", QJsonObject{{"viewer", QJsonObject{{"projectsV2", QJsonObject{{"totalCount", own.size()}, {"nodes", own}}},
                                                                          {"organizations", QJsonObject{{"nodes", organizations}}}}}}}});
}

// The default for `subjectURL` is a JSON null, not an undefined value, so a plain call writes
// "url": null. The time carries a +01:00 offset, so the expected instant is 09:00 UTC, not 10:00.
QJsonObject notificationThread(int id, const QString& type = QStringLiteral("PullRequest"), const QJsonValue& subjectURL = QJsonValue())
{
    QJsonObject subject{{"title", QStringLiteral("Thread %1").arg(id)}, {"type", type}};
    // Only an undefined value leaves the key out; a null passes this test and is written.
    if (!subjectURL.isUndefined())
        subject.insert("url", subjectURL);
    return {{"id", QString::number(id)},
            {"updated_at", "2026-03-09T10:00:00+01:00"},
            {"subject", subject},
            {"repository", QJsonObject{{"full_name", "octo/app"}, {"html_url", "https://github.com/octo/app"}}}};
}

// Ids run from 1 to `count`, and a count of 0 gives an empty array, which the "empty" row of
// notificationPages relies on.
QJsonArray threads(int count)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(notificationThread(i));
    return list;
}

} // namespace

// Qt Test runs the private slots, filling the table of a test from the slot of the same name with
// `_data` added. pullsOf stands above the slots section so that it is not run as a test itself.
class TestGitHubSections : public QObject {
    Q_OBJECT

    GitHubOutcome<GitHubPulls> pullsOf(GitHubWorld& world, const QByteArray& body, LoopbackServer::Headers headers = {})
    {
        // Without a scope set the client has nothing to rule a request out with, so it does ask
        // the server. A given set can stop the request beforehand, as projectsNeedTheirScope
        // shows.
        world.client->setToken(kClassicToken, std::nullopt);
        // The reply is tied to the operation name, which must match the one in the document's
        // first line, "query ZarnPlusPulls {".
        world.server.scriptOperation(kGraphQL, u"ZarnPlusPulls"_qs, LoopbackServer::reply(200, body, headers));
        return world.wait(world.client->fetchPulls(world.clock.wallNow()));
    }

private slots:
    // --- pulls ----------------------------------------------------------------------------

    void theSearchDocument()
    {
        GitHubWorld world;
        // 00:30 in Paris is still the 9th in UTC: the since-date is 14 × 24 h before, as a UTC day.
        world.clock.setWallTime(utc(2026, 3, 9, 23, 30));
        // The answer is of no interest here; the fetch has to run so that the server records the
        // document that was sent.
        pullsOf(world, pullsAnswer({}));
        const QString document = world.server.documents().value(0);
        const QStringList lines = document.split(u'\n');
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines[0], u"query ZarnPlusPulls {"_qs);
        // Going 14 days back from 9 March crosses the 28 days of February 2026 and gives the 23rd.
        // Counting from the local day in Paris, already the 10th, would give the 24th and miss
        // this text.
        QCOMPARE(lines[3], u"  recent: search(query: \"is:pr is:closed author:@me archived:false closed:>=2026-02-23 "
                           "sort:updated-desc\", type: ISSUE, first: 10) { issueCount nodes { ...pull } }"_qs);
        // Issues spell out their fields inline, without the `pull` fragment used above, and this
        // search asks for 20 entries where the recent one asks for 10.
        QCOMPARE(lines[4], u"  assigned: search(query: \"is:open is:issue assignee:@me archived:false sort:updated-desc\", "
                           "type: ISSUE, first: 20) { issueCount nodes { ... on Issue { id number title url updatedAt "
                           "repository { nameWithOwner } author { login } } } }"_qs);
        // Asking for the last commit alone gives at most one node, and its rollup state is what
        // the checks rows of pullStatuses_data feed in.
        QCOMPARE(lines[10], u"  commits(last: 1) { nodes { commit { statusCheckRollup { state } } } }"_qs);
        QVERIFY(!document.endsWith(u'\n'));
    }

    // One answer covers the lenient side of the decoder: null searches, null nodes, a node without
    // an id and null nested objects are all tolerated, while wrong types are refused in
    // pullAnswersThatFail.
    void searchesToLists()
    {
        GitHubWorld world;
        QJsonArray twenty;
        // The temporary byte array lives until the end of the full expression, and by then node
        // has copied the text, so the raw pointer does not dangle.
        for (int i = 0; i < 20; ++i)
            twenty.append(node(QByteArray::number(i).constData()));
        QJsonObject missingId = node("x");
        // A missing id costs just this entry; its neighbours "a" and "b" must still be read.
        missingId.remove("id");
        // "mine" claims 0 matches but holds four nodes, of which the null and the one without an
        // id drop out. Two entries remain, and the expected total is 2, so a total does not fall
        // below what was actually read.
        const GitHubOutcome<GitHubPulls> outcome = pullsOf(
            world,
            pullsAnswer({{"reviews", search(35, twenty)},
                         {"mine", search(0, QJsonArray{node("a"), QJsonValue::Null, missingId, node("b", {{"author", QJsonValue::Null}})})},
                         {"recent", QJsonValue::Null},
                         {"assigned", search(1, QJsonArray{node("i", {{"repository", QJsonValue::Null}})})}}),
            {{"X-GitHub-SSO", "partial-results; organizations=2"}, {"X-Poll-Interval", "90"}});
        QVERIFY(outcome.result);
        const GitHubPulls& pulls = *outcome.result;
        QCOMPARE(pulls.reviews.total, 35);
        QCOMPARE(pulls.reviews.items.size(), 20);
        // A total of 35 over 20 items does not set the flag here; the difference shows through the
        // total alone.
        QVERIFY(!pulls.reviews.isTruncated);
        QCOMPARE(pulls.mine.total, 2);
        QCOMPARE(pulls.mine.items[0].id, u"a"_qs);
        QCOMPARE(pulls.mine.items[0].author, u"mona"_qs);
        QVERIFY(pulls.mine.items[0].pull);
        // The second item is "b", which moved up after the two unusable nodes were dropped; its
        // null author reads as no author.
        QVERIFY(!pulls.mine.items[1].author);
        QCOMPARE(pulls.recent, GitHubList::empty());
        // The kind follows from the search the entry came in, since the nodes themselves carry no
        // type. An issue then has no pull status at all, as opposed to a default one.
        QCOMPARE(pulls.assigned.items[0].kind, GitHubItem::Kind::issue);
        QVERIFY(!pulls.assigned.items[0].pull);
        // A null repository becomes an empty name and does not drop the entry.
        QCOMPARE(pulls.assigned.items[0].repository, QString());
        QCOMPARE(pulls.assigned.items[0].updated, utc(2026, 3, 9, 10));
        QVERIFY(outcome.isPartial);
        // The reply did send X-Poll-Interval: 90, yet the pulls outcome must not carry it.
        // Notifications do pass theirs on, as notificationPages checks.
        QVERIFY(!outcome.pollInterval);
    }

    // Each row sets the few fields it is about and leaves the others out, so the expected value
    // also fixes the defaults: "approved" names no state and still reads as open.
    void pullStatuses_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<GitHubPullStatus>("status");
        using S = GitHubPullStatus;
        // Builds the nesting the query asks for, commits → nodes[0] → commit → statusCheckRollup →
        // state, so a row needs to name the state alone.
        const auto rollup = [](const QJsonValue& state) {
            return QJsonObject{{"commits", QJsonObject{{"nodes", QJsonArray{QJsonObject{{"commit", QJsonObject{{"statusCheckRollup", QJsonObject{{"state", state}}}}}}}}}}};
        };
        QTest::newRow("nothing") << QJsonObject() << S{};
        QTest::newRow("draft") << QJsonObject{{"state", "OPEN"}, {"isDraft", true}} << S{S::State::draft};
        // Being closed wins over the draft flag; isDraft matters while the pull request is open.
        QTest::newRow("closed draft") << QJsonObject{{"state", "CLOSED"}, {"isDraft", true}} << S{S::State::closed};
        QTest::newRow("merged") << QJsonObject{{"state", "MERGED"}} << S{S::State::merged};
        // Matching is case-sensitive. Lower-case "merged" is an unknown state and falls back to
        // the default without failing the answer.
        QTest::newRow("state with case") << QJsonObject{{"state", "merged"}} << S{};
        QTest::newRow("approved") << QJsonObject{{"reviewDecision", "APPROVED"}} << S{S::State::open, S::Review::approved};
        QTest::newRow("changes") << QJsonObject{{"reviewDecision", "CHANGES_REQUESTED"}} << S{S::State::open, S::Review::changesRequested};
        QTest::newRow("required") << QJsonObject{{"reviewDecision", "REVIEW_REQUIRED"}} << S{S::State::open, S::Review::required};
        QTest::newRow("passing") << rollup("SUCCESS") << S{S::State::open, S::Review::none, S::Checks::passing};
        QTest::newRow("error") << rollup("ERROR") << S{S::State::open, S::Review::none, S::Checks::failing};
        // EXPECTED stands for a check that has yet to report, so it counts as pending, neither
        // passing nor failing.
        QTest::newRow("expected") << rollup("EXPECTED") << S{S::State::open, S::Review::none, S::Checks::pending};
        // A null rollup, like the empty commit list in the next row, means there are no checks;
        // neither is an error.
        QTest::newRow("no rollup") << QJsonObject{{"commits", QJsonObject{{"nodes", QJsonArray{QJsonObject{{"commit", QJsonObject{{"statusCheckRollup", QJsonValue::Null}}}}}}}}}
                                   << S{};
        QTest::newRow("no commit") << QJsonObject{{"commits", QJsonObject{{"nodes", QJsonArray()}}}} << S{};
        QTest::newRow("conflicting") << QJsonObject{{"mergeable", "CONFLICTING"}}
                                     << S{S::State::open, S::Review::none, S::Checks::none, S::Merge::conflicting};
        QTest::newRow("mergeable") << QJsonObject{{"mergeable", "MERGEABLE"}}
                                   << S{S::State::open, S::Review::none, S::Checks::none, S::Merge::clean};
    }
    void pullStatuses()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(GitHubPullStatus, status);
        // Goes straight to the decoder, so these rows need no server, token or clock.
        const GitHubDecoded<GitHubPulls> pulls = GitHubClient::decodePulls(pullsAnswer({{"mine", search(1, {node("p", fields)})}}));
        QVERIFY(pulls);
        // value(0) returns a default item when the list is empty, so a node that was wrongly
        // dropped ends in a failed comparison, not in an out-of-range read.
        QCOMPARE(pulls->mine.items.value(0).pull, status);
    }

    void pullAnswersThatFail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<GitHubProblem>("problem");
        // With data null, the error type decides the problem. The 429 row of projectsRefused_data
        // expects the same instant, so both ways of being rate limited must lead to the same
        // result.
        QTest::newRow("data null, errors") << QByteArray(R"({"data": null, "errors": [{"type": "RATE_LIMITED"}]})")
                                           << GitHubProblem::rateLimited(utc(2026, 3, 10, 14, 6));
        QTest::newRow("no data, no errors") << QByteArray(R"({})") << GitHubProblem::unreachable();
        QTest::newRow("not JSON") << QByteArray("<html>") << GitHubProblem::unreachable();
        // A search that is present must be complete. Null or absent searches read as empty lists,
        // but an object without its nodes fails the whole answer.
        QTest::newRow("a search without nodes") << QByteArray(R"({"data": {"mine": {"issueCount": 1}}})") << GitHubProblem::unreachable();
        QTest::newRow("a number as text") << QByteArray(R"({"data": {"mine": {"issueCount": "1", "nodes": []}}})")
                                          << GitHubProblem::unreachable();
        // JSON has one number type, so the decoder has to check for whole numbers itself; 1.5 must
        // not be rounded to a count.
        QTest::newRow("a fractional count") << QByteArray(R"({"data": {"mine": {"issueCount": 1.5, "nodes": []}}})")
                                            << GitHubProblem::unreachable();
        // Dates are accepted in one form, whole seconds with a zone. This row breaks the first
        // part and the next one the second.
        QTest::newRow("a date with a fraction")
            << pullsAnswer({{"mine", search(1, {node("p", {{"updatedAt", "2026-03-09T10:00:00.5Z"}})})}}) << GitHubProblem::unreachable();
        QTest::newRow("a date without a zone")
            << pullsAnswer({{"mine", search(1, {node("p", {{"updatedAt", "2026-03-09T10:00:00"}})})}}) << GitHubProblem::unreachable();
        // The space in the host makes the address invalid, and one such entry is enough to fail
        // the answer, unlike an entry without an id.
        QTest::newRow("a URL that does not parse")
            << pullsAnswer({{"mine", search(1, {node("p", {{"url", "http://a b"}})})}}) << GitHubProblem::unreachable();
    }
    // All bodies arrive with status 200, so the failure has to come from reading the body and not
    // from the HTTP status.
    void pullAnswersThatFail()
    {
        QFETCH(QByteArray, body);
        QFETCH(GitHubProblem, problem);
        GitHubWorld world;
        QCOMPARE(pullsOf(world, body), GitHubOutcome<GitHubPulls>::failure(problem));
    }

    // Errors do not spoil an answer whose data is not null: the FORBIDDEN entry is passed over and
    // "mine" is kept. Compare the "data null, errors" row, where the error does decide.
    void dataBesideErrorsIsRead()
    {
        GitHubWorld world;
        const GitHubOutcome<GitHubPulls> outcome =
            pullsOf(world, json(QJsonObject{{"data", QJsonObject{{"mine", search(1, {node("p")})}}},
                                            {"errors", QJsonArray{QJsonObject{{"type", "FORBIDDEN"}}}}}));
        QVERIFY(outcome.result);
        QCOMPARE(outcome.result->mine.items.size(), 1);
        QCOMPARE(outcome.result->reviews, GitHubList::empty());
    }

    // --- repositories ---------------------------------------------------------------------

    void repositoryPages_data()
    {
        QTest::addColumn<QByteArray>("link");
        // The floor is a lower bound for the number of repositories, counted as the full pages of
        // 20 before the last one: last page 3 gives (3 - 1) × 20 = 40, and last page 5 gives 80.
        // What the last page holds is not known.
        QTest::addColumn<qint64>("floor"); // -1: none
        QTest::addColumn<bool>("truncated");
        QTest::newRow("no Link") << QByteArray() << qint64(-1) << false;
        // The addresses contain a comma of their own, in "owner,collaborator", so the header
        // cannot simply be split at commas without cutting a link in two.
        QTest::newRow("next and last") << QByteArray("<http://x/user/repos?affiliation=owner,collaborator&page=2>; rel=\"next\", "
                                                     "<http://x/user/repos?affiliation=owner,collaborator&page=3>; rel=\"last\"")
                                       << qint64(40) << true;
        // A last page of 1 has no full pages before it, so there is no floor instead of a floor of
        // 0.
        QTest::newRow("last is the first") << QByteArray("<http://x/r?page=1>; rel=\"last\"") << qint64(-1) << false;
        // Truncation hangs on "next" and the floor on "last", each without the other: this row has
        // the first alone, the following row the second.
        QTest::newRow("next only") << QByteArray("<http://x/r?page=2>; rel=\"next\"") << qint64(-1) << true;
        QTest::newRow("last only") << QByteArray("<http://x/r?page=5>; rel=\"last\"") << qint64(80) << false;
        // The page number is the largest qint64, and multiplying it by the page size would
        // overflow, so the expected result is no floor at all.
        QTest::newRow("a last page beyond any count") << QByteArray("<http://x/r?page=9223372036854775807>; rel=\"last\"")
                                                      << qint64(-1) << false;
    }
    void repositoryPages()
    {
        QFETCH(QByteArray, link);
        QFETCH(qint64, floor);
        QFETCH(bool, truncated);
        GitHubWorld world;
        world.client->setToken(kClassicToken, std::nullopt);
        world.server.answer(kRepos, 200, "[]");
        // Rows with a Link also send a poll interval. The outcome is compared as a whole against
        // one built without an interval, so this proves the repositories read ignores it.
        if (!link.isEmpty())
            world.server.script(kRepos, LoopbackServer::reply(200, "[]", {{"Link", link}, {"X-Poll-Interval", "60"}}));
        const GitHubOutcome<GitHubRepositories> outcome = world.wait(world.client->fetchRepositories());
        QCOMPARE(outcome, (GitHubOutcome<GitHubRepositories>::success(
                              {{}, floor < 0 ? std::nullopt : std::optional(floor), truncated})));
    }

    void repositoryEntries()
    {
        GitHubWorld world;
        world.client->setToken(kClassicToken, std::nullopt);
        // The first entry sets the optional fields and the second gives null or empty ones. A
        // description of one space is kept as it is, while an empty one counts as none.
        const QJsonArray page{
            repository(1, {{"visibility", "public"}, {"language", "C++"}, {"stargazers_count", 12}, {"open_issues_count", 3},
                           {"pushed_at", "2026-03-09T10:00:00Z"}, {"archived", true}, {"fork", true}, {"description", " "}}),
            repository(2, {{"stargazers_count", QJsonValue::Null}, {"open_issues_count", QJsonValue::Null},
                           {"archived", QJsonValue::Null}, {"fork", QJsonValue::Null}, {"description", ""}})};
        // The queue is served in order: first the full answer with an ETag, then a 304 without a
        // body, which is useful only if the client kept the first answer.
        world.server.enqueue(kRepos, LoopbackServer::reply(200, json(page), {{"ETag", "\"r\""}, {"Link", "<http://x/r?page=2>; rel=\"next\""}}));
        world.server.enqueue(kRepos, LoopbackServer::reply(304, {}, {{"X-GitHub-SSO", "partial-results"}}));
        const GitHubOutcome<GitHubRepositories> first = world.wait(world.client->fetchRepositories());
        QVERIFY(first.result);
        const GitHubRepository& full = first.result->items[0];
        // The initializer is positional, so a field added to or moved within GitHubRepository has
        // to be followed here.
        QCOMPARE(full, (GitHubRepository{1, u"octo/repo1"_qs, QUrl(u"https://github.com/octo/repo1"_qs), false, u"public"_qs,
                                         u"C++"_qs, 12, 3, utc(2026, 3, 9, 10), true, true, u" "_qs}));
        const GitHubRepository& bare = first.result->items[1];
        // Null counts read as 0 and null flags as false.
        QVERIFY(bare.stars == 0 && bare.openIssuesAndPulls == 0 && !bare.isArchived && !bare.isFork && !bare.description);
        QVERIFY(!first.isPartial);
        // The 304 rebuilds the same section from the entry, with its own partial flag.
        const GitHubOutcome<GitHubRepositories> second = world.wait(world.client->fetchRepositories());
        // The 304 carries no Link header, so equal results also mean that the truncation found in
        // the first reply was kept along with the entries.
        QCOMPARE(second.result, first.result);
        QVERIFY(second.isPartial);
    }

    // Repository lists are stricter than GraphQL nodes: one bad element, even a plain null, fails
    // the whole answer, where the searches skip a null node and read on.
    void repositoryAnswersThatFail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QJsonObject noPrivate = repository(2);
        noPrivate.remove("private");
        // The first entry is valid, which shows that the good part of the list is not returned on
        // its own.
        QTest::newRow("an entry without private") << json(QJsonArray{repository(1), noPrivate});
        QTest::newRow("an object") << QByteArray(R"({"message": "x"})");
        QTest::newRow("a fractional id") << json(QJsonArray{repository(1, {{"id", 1.5}})});
        QTest::newRow("a null element") << QByteArray("[null]");
        QTest::newRow("a date without seconds") << json(QJsonArray{repository(1, {{"pushed_at", "2026-03-09T10:00Z"}})});
    }
    void repositoryAnswersThatFail()
    {
        QFETCH(QByteArray, body);
        GitHubWorld world;
        world.client->setToken(kClassicToken, std::nullopt);
        world.server.answer(kRepos, 200, body);
        QCOMPARE(world.wait(world.client->fetchRepositories()),
                 GitHubOutcome<GitHubRepositories>::failure(GitHubProblem::unreachable()));
    }

    // --- projects -------------------------------------------------------------------------

    void projectsNeedTheirScope()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        world.server.scriptOperation(kGraphQL, u"ZarnPlusProjects"_qs, LoopbackServer::reply(200, projectsAnswer({})));
        // The scope set is known and lacks project access, so the gap is found without a request.
        // It comes back as a successful outcome holding "unavailable", not as a failure.
        client.setToken(kClassicToken, scopeSet({"repo", "read:org"}));
        QCOMPARE(world.wait(client.fetchProjects()),
                 GitHubOutcome<GitHubProjects>::success(GitHubProjects::unavailable(GitHubAccessGap::missingScope(u"read:project"_qs))));
        // Nothing may have reached the server so far; the check has to stand before the second
        // fetch, which does send a request.
        QVERIFY(world.server.received().isEmpty());

        // The wider "project" scope is enough, although the gap above names "read:project" as the
        // missing one.
        client.setToken(kOtherToken, scopeSet({"project"}));
        QCOMPARE(world.wait(client.fetchProjects()), GitHubOutcome<GitHubProjects>::success(GitHubProjects::available({}, 0)));
        QCOMPARE(world.server.documents().size(), 1);
        QVERIFY(world.server.documents()[0].startsWith(u"query ZarnPlusProjects {\n  viewer {\n"_qs));
        QCOMPARE(world.server.documents()[0].count(u'\n'), 12);
    }

    // Separates a token that may not read projects, a success with a gap, from a request that went
    // wrong, a failure. The same 403 gives a different gap for each kind of token: a missing scope
    // for a classic one, the token kind itself for a fine-grained one.
    void projectsRefused_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<GitHubOutcome<GitHubProjects>>("outcome");
        using O = GitHubOutcome<GitHubProjects>;
        const GitHubProjects scoped = GitHubProjects::unavailable(GitHubAccessGap::missingScope(u"read:project"_qs));
        const GitHubProjects fine = GitHubProjects::unavailable(GitHubAccessGap::fineGrainedToken());
        QTest::newRow("classic, 403") << kClassicToken << 403 << QByteArray("{}") << O::success(scoped);
        QTest::newRow("fine-grained, 403") << kFineToken << 403 << QByteArray("{}") << O::success(fine);
        // The refusal arrives with status 200, so it has to be recognised by the error type in the
        // body.
        QTest::newRow("insufficient scopes") << kClassicToken << 200 << QByteArray(R"({"errors": [{"type": "INSUFFICIENT_SCOPES"}]})")
                                             << O::success(scoped);
        QTest::newRow("not found") << kClassicToken << 200 << QByteArray(R"({"data": null, "errors": [{"type": "NOT_FOUND"}]})")
                                   << O::failure(GitHubProblem::notFound());
        // If the entries are all null, a fine-grained token is reported as a gap, because an empty
        // list would look as if there were no projects.
        QTest::newRow("only withheld entries") << kFineToken << 200 << projectsAnswer({QJsonValue::Null, QJsonValue::Null})
                                               << O::success(fine);
        // One readable project is enough to make the section available; the two nulls around it
        // are then counted as hidden.
        QTest::newRow("a readable one beside them")
            << kFineToken << 200 << projectsAnswer({QJsonValue::Null, project("p", false, "2026-03-09T10:00:00Z"), QJsonValue::Null})
            << O::success(GitHubProjects::available({GitHubProject{u"p"_qs, u"p"_qs, QString(), 1,
                                                                   QUrl(u"https://github.com/orgs/acme/projects/p"_qs), false, false,
                                                                   std::nullopt, utc(2026, 3, 9, 10), std::nullopt}},
                                                    2));
        // A null viewer gives an empty, available list with nothing hidden, and not a gap.
        QTest::newRow("a viewer of null") << kFineToken << 200 << QByteArray(R"({"data": {"viewer": null}})")
                                          << O::success(GitHubProjects::available({}, 0));
        QTest::newRow("a project without a date")
            << kFineToken << 200 << projectsAnswer({QJsonObject{{"id", "p"}, {"number", 1}, {"title", "t"}, {"url", "https://x/p"}}})
            << O::failure(GitHubProblem::unreachable());
        // The empty body cannot be decoded, so the status has to be judged before the body. For a
        // fine-grained token a 429 is still a rate limit and not a gap.
        QTest::newRow("rate limited") << kFineToken << 429 << QByteArray() << O::failure(GitHubProblem::rateLimited(utc(2026, 3, 10, 14, 6)));
    }
    void projectsRefused()
    {
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(GitHubOutcome<GitHubProjects>, outcome);
        GitHubWorld world;
        // Passing no scopes makes sure the request is sent; a set without project access would
        // answer before the scripted status is seen.
        world.client->setToken(token, std::nullopt);
        world.server.answer(kGraphQL, status, body);
        QCOMPARE(world.wait(world.client->fetchProjects()), outcome);
    }

    void projectsMergedAndOrdered()
    {
        // "A" is listed here and again under the organization. It must appear once, and the copy
        // met first, with its null owner, is the one kept.
        const QJsonArray own{project("A", false, "2026-03-09T10:00:00Z", {{"owner", QJsonValue::Null}}),
                             project("B", true, "2026-03-10T10:00:00Z", {{"shortDescription", "B's"}, {"items", QJsonObject{{"totalCount", 4}}}})};
        // Covers the organizations that add little: a null one, one without a login, and one
        // without projects. None of them fails the answer.
        const QJsonArray organizations{
            QJsonValue::Null,
            QJsonObject{{"login", "acme"},
                        {"projectsV2", QJsonObject{{"nodes", QJsonArray{project("A", false, "2026-03-09T10:00:00Z"),
                                                                          project("C", false, "2026-03-10T10:00:00Z", {{"shortDescription", ""}}),
                                                                          project("D", false, "2026-03-10T10:00:00Z", {{"owner", QJsonObject{{"login", "mona"}}}})}}}}},
            QJsonObject{{"projectsV2", QJsonObject{{"nodes", QJsonArray{project("E", false, "2026-03-01T10:00:00Z")}}}}},
            QJsonObject{{"login", "empty"}}};
        const GitHubDecoded<GitHubProjects::Available> collected = GitHubClient::collectProjects(projectsAnswer(own, organizations));
        QVERIFY(collected);
        QStringList order, owners;
        for (const GitHubProject& project : collected->projects) {
            order << project.id;
            owners << project.owner;
        }
        // Open before closed, newer first, and the order met for equal ones.
        QCOMPARE(order, (QStringList{"C", "D", "A", "E", "B"}));
        // A project's own owner wins, as for "D"; without one it takes the login of its
        // organization, as "C" does. "E" has neither and stays empty.
        QCOMPARE(owners, (QStringList{"acme", "mona", "", "", ""}));
        // The null organization does not count as hidden; that number stands for withheld
        // projects.
        QCOMPARE(collected->hidden, 0);
        QCOMPARE(collected->projects.last().summary, u"B's"_qs);
        QCOMPARE(collected->projects.last().itemCount, 4);
        // "C" was sent an empty description, which reads as no summary.
        QVERIFY(!collected->projects.first().summary);
        QVERIFY(!collected->projects.first().isPublic);
    }

    // --- notifications --------------------------------------------------------------------

    void theGapIsRememberedPerToken()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        using O = GitHubOutcome<GitHubNotifications>;
        client.setToken(kFineToken, std::nullopt);
        world.server.answer(kNotifications, 403, R"({"message": "Resource not accessible by personal access token"})");
        const O refused = O::success(GitHubNotifications::unavailable(GitHubAccessGap::fineGrainedToken()));
        QCOMPARE(world.wait(client.fetchNotifications()), refused);
        QCOMPARE(world.wait(client.fetchNotifications()), refused);
        // Two fetches but one request: the second result came from the remembered gap.
        QCOMPARE(world.server.requestCount(kNotifications), 1);
        // A new token drops the memory. The server still answers 403, but a classic token turns
        // that into a missing scope, and the request count rises to 2.
        client.setToken(kClassicToken, std::nullopt);
        QCOMPARE(world.wait(client.fetchNotifications()),
                 O::success(GitHubNotifications::unavailable(GitHubAccessGap::missingScope(u"notifications"_qs))));
        QCOMPARE(world.server.requestCount(kNotifications), 2);
    }

    void notificationsNeedTheirScope()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        using O = GitHubOutcome<GitHubNotifications>;
        world.server.answer(kNotifications, 200, "[]");
        client.setToken(kClassicToken, scopeSet({"read:org"}));
        const O lacking = O::success(GitHubNotifications::unavailable(GitHubAccessGap::missingScope(u"notifications"_qs)));
        QCOMPARE(world.wait(client.fetchNotifications()), lacking);
        QCOMPARE(world.wait(client.fetchNotifications()), lacking);
        QVERIFY(world.server.received().isEmpty());
        // A gap worked out from the scopes is not recorded; it is derived anew at each fetch. The
        // remembered gap is for refusals by the server.
        QVERIFY(!client.notificationsGap());
        // "repo" covers notifications too, so this token gets through to the empty list.
        client.setToken(kOtherToken, scopeSet({"repo"}));
        QCOMPARE(world.wait(client.fetchNotifications()), O::success(GitHubNotifications::available({})));
    }

    // "API" in the subject is replaced by the client's own API host when the test runs, since the
    // decoder compares hosts. Subjects that name no readable pull request or issue lead to the
    // repository page, without a number.
    void notificationTargets_data()
    {
        QTest::addColumn<QJsonValue>("subject");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("number"); // -1: none
        const QString repo = u"https://github.com/octo/app"_qs;
        // The path segment changes on the way from the API to the web page, from "pulls" to
        // "pull", whereas "issues" stays the same.
        QTest::newRow("pull request") << QJsonValue(u"API/repos/octo/app/pulls/42"_qs) << "https://github.com/octo/app/pull/42" << 42;
        // A trailing slash must not hide the number.
        QTest::newRow("issue") << QJsonValue(u"API/repos/octo/app/issues/7/"_qs) << "https://github.com/octo/app/issues/7" << 7;
        // The address ends in a number, but a release id is not a pull request or issue number, so
        // it is not taken over.
        QTest::newRow("release") << QJsonValue(u"API/repos/octo/app/releases/9"_qs) << repo << -1;
        QTest::newRow("commit") << QJsonValue(u"API/repos/octo/app/commits/abc"_qs) << repo << -1;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << repo << -1;
        // The whole segment must be digits; reading the leading 4 would link to the wrong pull
        // request.
        QTest::newRow("not a number") << QJsonValue(u"API/repos/octo/app/pulls/4x2"_qs) << repo << -1;
        // The path would be valid, but the host is not the API's, so the address is not turned
        // into a page.
        QTest::newRow("another host") << QJsonValue(u"https://elsewhere.example/repos/octo/app/pulls/42"_qs) << repo << -1;
        QTest::newRow("too short") << QJsonValue(u"API/repos/octo/app"_qs) << repo << -1;
    }
    void notificationTargets()
    {
        QFETCH(QJsonValue, subject);
        QFETCH(QString, page);
        QFETCH(int, number);
        GitHubWorld world;
        // The API's host followed by "/repos/", as the service writes its subject addresses.
        const QString api = u"https://"_qs + world.client->endpoints().api.host();
        const QJsonValue address = subject.isString() ? QJsonValue(subject.toString().replace(u"API"_qs, api)) : subject;
        // The type is "Issue" in all rows, even for the pull request address, so the page must
        // follow from the address and not from the type.
        const std::optional<GitHubList> list = world.client->decodeNotifications(json(QJsonArray{notificationThread(1, u"Issue"_qs, address)}), {}, 50);
        QVERIFY(list);
        QCOMPARE(list->items[0].url, QUrl(page));
        QCOMPARE(list->items[0].number, number < 0 ? std::nullopt : std::optional<qint64>(number));
    }

    void notificationKinds()
    {
        GitHubWorld world;
        QJsonArray list;
        // The size is read before the append, which gives the threads the ids 0 to 5. Lower-case
        // "pullrequest" and the unlisted "CheckSuite" both end up as `other` and are not dropped.
        for (const char* type : {"PullRequest", "Issue", "Release", "Discussion", "pullrequest", "CheckSuite"})
            list.append(notificationThread(list.size(), QString::fromLatin1(type)));
        const std::optional<GitHubList> decoded = world.client->decodeNotifications(json(list), {}, 50);
        QVERIFY(decoded);
        QList<GitHubItem::Kind> kinds;
        for (const GitHubItem& item : decoded->items)
            kinds << item.kind;
        using K = GitHubItem::Kind;
        QCOMPARE(kinds, (QList<K>{K::pullRequest, K::issue, K::release, K::discussion, K::other, K::other}));
        // 10:00 at +01:00 is 09:00 in UTC.
        QCOMPARE(decoded->items[0].updated, utc(2026, 3, 9, 9));
    }

    void notificationPages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("link");
        // The total is the larger of what was read and the full pages before the last: with last
        // page 4 that is (4 - 1) × 50 = 150, and with last page 1 the 50 entries read stand.
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("truncated");
        QTest::newRow("four pages") << 50 << QByteArray("<http://x/n?page=2>; rel=\"next\", <http://x/n?page=4>; rel=\"last\"") << qint64(150) << true;
        QTest::newRow("last at one") << 50 << QByteArray("<http://x/n?page=1>; rel=\"last\"") << qint64(50) << false;
        QTest::newRow("no last") << 50 << QByteArray("<http://x/n?page=2>; rel=\"next\"") << qint64(50) << true;
        QTest::newRow("no Link") << 12 << QByteArray() << qint64(12) << false;
        QTest::newRow("empty") << 0 << QByteArray() << qint64(0) << false;
    }
    void notificationPages()
    {
        QFETCH(int, count);
        QFETCH(QByteArray, link);
        QFETCH(qint64, total);
        QFETCH(bool, truncated);
        GitHubWorld world;
        world.client->setToken(kClassicToken, std::nullopt);
        // GitHub names a classic token's scopes with every answer; without them it holds none.
        LoopbackServer::Headers headers{{"X-Poll-Interval", "60"}, {"ETag", "\"n\""},
                                        {"X-OAuth-Scopes", "notifications, repo"}};
        if (!link.isEmpty())
            headers.append({"Link", link});
        world.server.enqueue(kNotifications, LoopbackServer::reply(200, json(threads(count)), headers));
        // The 304 repeats neither the Link header nor the poll interval, so the second round shows
        // which values are kept with the entry and which belong to a single reply.
        world.server.enqueue(kNotifications, LoopbackServer::reply(304, {}, {{"X-OAuth-Scopes", "notifications, repo"}}));
        for (int round = 0; round < 2; ++round) {
            const GitHubOutcome<GitHubNotifications> outcome = world.wait(world.client->fetchNotifications());
            QVERIFY(outcome.result);
            // std::get throws if the value holds a gap instead of a list, so a token wrongly
            // judged as lacking access cannot pass unnoticed.
            const GitHubList& list = std::get<GitHubList>(outcome.result->value);
            QCOMPARE(list.items.size(), count);
            QCOMPARE(list.total, total);
            QCOMPARE(list.isTruncated, truncated);
            // The interval belongs to the reply that sent it: 60 seconds in the first round, none
            // after the 304, although the list itself stays the same.
            QCOMPARE(outcome.pollInterval, round == 0 ? std::optional(60.0) : std::nullopt);
        }
    }

    // A body that cannot be decoded is a failure and must not be taken for a refusal, or the
    // client would stop asking for as long as this token is set.
    void anUnreadableThreadRecordsNoGap()
    {
        GitHubWorld world;
        world.client->setToken(kFineToken, std::nullopt);
        QJsonObject broken = notificationThread(1);
        // toObject returns a copy, so the changed subject has to be written back into the thread
        // below.
        QJsonObject subject = broken["subject"].toObject();
        subject.remove("type");
        broken["subject"] = subject;
        // The readable thread comes first, which shows that one thread without a type fails the
        // whole answer instead of being skipped.
        world.server.answer(kNotifications, 200, json(QJsonArray{notificationThread(2), broken}));
        QCOMPARE(world.wait(world.client->fetchNotifications()),
                 GitHubOutcome<GitHubNotifications>::failure(GitHubProblem::unreachable()));
        QVERIFY(!world.client->notificationsGap());
    }
};

QTEST_GUILESS_MAIN(TestGitHubSections)
#include "tst_githubsections.moc"
