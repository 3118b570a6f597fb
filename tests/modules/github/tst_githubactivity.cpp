// The GitHub activity: the user's events mapped to rows, their order and fold (days told in
// Paris), the activity read, and the details of a pass against a server on 127.0.0.1 (the
// details document, what an answer resolves or marks, comparisons, back-off, cap and dedupe).
#include "GitHubFixture.h"

#include <QFile>
#include <QJsonArray>

using namespace zarn;
using namespace zarn::test;
using Row = GitHubActivityRow;

// Test data columns are stored as QVariant, which needs these two types registered. The macro has
// to stand at global scope and before the addColumn calls that use the types.
Q_DECLARE_METATYPE(std::optional<GitHubEvent>)
Q_DECLARE_METATYPE(QList<GitHubEvent>)

namespace {

const QString H1 = QString(40, u'1'), H2 = QString(40, u'2'), H3 = QString(40, u'3'), H4 = QString(40, u'4');
// Forty zeros are how git writes "no commit": as a push's before they mean that the ref is new, as
// its head that the ref was deleted.
const QString kZeros = QString(40, u'0');
const QString kGraphQL = QStringLiteral("/graphql");
const QUrl kRepoPage(QStringLiteral("https://github.com/octo/app"));

// The id, date and repository set here are the ones expected() assumes, so the two must change
// together. A null type leaves the key out altogether, which is not the same as an empty type.
QJsonObject raw(const char* type, QJsonObject payload, const char* id = "1")
{
    QJsonObject event{{"id", id}, {"created_at", "2026-03-10T09:00:00Z"}, {"repo", QJsonObject{{"name", "octo/app"}}},
                      {"payload", payload}};
    if (type)
        event.insert("type", type);
    return event;
}

// The defaults describe the plainest mapping: no title, a link to the repository's page, no head
// or before, and no key, which means that the event does not fold with its neighbours.
GitHubEvent expected(const char* type, Row::Kind kind, std::optional<QString> title = std::nullopt, QUrl url = kRepoPage,
                     std::optional<QString> key = std::nullopt)
{
    return GitHubEvent{u"1"_qs, QString::fromLatin1(type), u"octo/app"_qs, utc(2026, 3, 10, 9), std::move(kind),
                       std::move(title), std::move(url), std::nullopt, std::nullopt, std::move(key)};
}

// A push carries its ref twice: Row::Push has the short name for display, such as "main", while
// the key is built from the ref as it was sent, "push|octo/app|refs/heads/main".
GitHubEvent pushed(const char* type, Row::Push push, QUrl url, std::optional<QString> title, QString head,
                   std::optional<QString> before, QString ref)
{
    GitHubEvent event = expected(type, std::move(push), std::move(title), std::move(url), u"push|octo/app|"_qs + ref);
    event.head = std::move(head);
    event.before = std::move(before);
    return event;
}

// Events for the fold: a day in March 2026 and an hour, in UTC.
QDateTime at(int day, int hour, int minute = 0) { return utc(2026, 3, day, hour, minute); }

// The key joins repository and ref, so two of these events can fold only if both agree; "main" and
// "dev" of one repository stay apart. The commit count may be left unknown with nullopt.
GitHubEvent pushEvent(const char* id, QDateTime date, const char* ref, std::optional<qint64> commits, QString head,
                      QString before, const char* repository = "octo/app")
{
    GitHubEvent event{QString::fromLatin1(id), u"PushEvent"_qs, QString::fromLatin1(repository), date,
                      Row::Push{QString::fromLatin1(ref), 1, commits, false}, std::nullopt,
                      QUrl(u"https://github.com/"_qs + QString::fromLatin1(repository)), head, before,
                      u"push|"_qs + QString::fromLatin1(repository) + u"|refs/heads/"_qs + QString::fromLatin1(ref)};
    return event;
}

// Without a key the event never merges with another, and so serves as the thing that comes between
// two that could. The type is a dummy, since the fold is tested through kind and key.
GitHubEvent otherEvent(const char* id, QDateTime date, Row::Kind kind, std::optional<QString> key = std::nullopt,
                       const char* repository = "octo/app")
{
    return GitHubEvent{QString::fromLatin1(id), u"X"_qs, QString::fromLatin1(repository), date, std::move(kind),
                       std::nullopt, QUrl(u"https://github.com/x"_qs), std::nullopt, std::nullopt, std::move(key)};
}

// A row in short: its id, and for a push its push count, commits and before.
QString summary(const Row& row)
{
    // "3 ×3 7 1" reads: the row kept id 3, stands for three pushes with 7 commits together, and
    // starts from the commit of ones. A dash replaces an unknown count or an absent before.
    if (const Row::Push* push = row.push())
        return u"%1 ×%2 %3 %4"_qs.arg(row.id)
            .arg(push->pushes)
            .arg(push->commits ? QString::number(*push->commits) : u"-"_qs)
            .arg(row.before.value_or(u"-"_qs).left(1));
    return row.id;
}

// The commit count stays unset and there is no title, so a details pass has something to fill in:
// a headline for the head and, given a usable before, a comparison.
Row pushRow(const char* id, QString head, std::optional<QString> before, const char* repository = "octo/app")
{
    Row row;
    row.id = QString::fromLatin1(id);
    row.kind = Row::Push{u"main"_qs};
    row.repository = QString::fromLatin1(repository);
    row.head = std::move(head);
    row.before = std::move(before);
    return row;
}

// A review comment without a title makes the pass ask for the title of its pull request by number.
Row pullRow(const char* id, qint64 number, const char* repository = "octo/app")
{
    Row row;
    row.id = QString::fromLatin1(id);
    row.kind = Row::ReviewComment{number};
    row.repository = QString::fromLatin1(repository);
    return row;
}

// The answer of the details query for the given requests: a title or headline for each.
QByteArray detailsAnswer(const QList<GitHubDetailRequest>& requests)
{
    // The aliases come from the client's own query builder, so the answer uses the very names the
    // client will look for. They are numbered by position after sorting, so the list given here
    // must hold the same requests the client is going to send; one more or less can shift the
    // numbers.
    const auto [document, aliases] = GitHubClient::detailsQuery(requests);
    QJsonObject data;
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it) {
        // An alias such as "r1.d2" splits into the repository part "r1" and the target part "d2",
        // the two levels of the answer.
        const QString repository = it.key().section(u'.', 0, 0), target = it.key().section(u'.', 1);
        // toObject() gives a copy, empty on the first visit, so the targets added to it have to be
        // written back below. Without that step each repository would end up with no targets at
        // all.
        QJsonObject targets = data.value(repository).toObject();
        targets.insert(target, it.value().kind == GitHubDetailRequest::Kind::pull
                                   ? QJsonObject{{"title", u"Pull %1"_qs.arg(it.value().number)}}
                                   : QJsonObject{{"messageHeadline", "Headline"}});
        data.insert(repository, targets);
    }
    return json(QJsonObject{{"data", data}});
}

} // namespace

class TestGitHubActivity : public QObject {
    Q_OBJECT

private slots:
    // --- events ---------------------------------------------------------------------------

    void eventsToTheActivity_data()
    {
        QTest::addColumn<QJsonObject>("event");
        // An empty optional in this column means that the event is dropped and gives no row.
        QTest::addColumn<std::optional<GitHubEvent>>("mapped");
        using E = std::optional<GitHubEvent>;
        // The title comes from the last commit, not the first. Empty lines at the start are passed
        // over, the line found is trimmed and the rest ignored, so this message gives "Fix it".
        const QJsonArray commits{QJsonObject{{"message", "first"}}, QJsonObject{{"message", "\n\n  Fix it \t\nmore"}}};
        const QUrl compare(u"https://github.com/octo/app/compare/"_qs + H1.left(12) + u"..."_qs + H2.left(12));
        const QUrl pull5(u"https://github.com/octo/app/pull/5"_qs);
        const QUrl web(u"https://github.com/octo/app/pull/5#x"_qs);

        QTest::newRow("push") << raw("PushEvent", {{"ref", "refs/heads/main"}, {"head", H2}, {"before", H1}, {"size", 2}, {"commits", commits}})
                              << E(pushed("PushEvent", {u"main"_qs, 1, 2, false}, compare, u"Fix it"_qs, H2, H1, u"refs/heads/main"_qs));
        // The three pushes that follow have nothing to show and are dropped: a head of zeros, an
        // empty head, and no ref.
        QTest::newRow("push deleting a branch") << raw("PushEvent", {{"ref", "refs/heads/x"}, {"head", kZeros}}) << E();
        QTest::newRow("push with an empty head") << raw("PushEvent", {{"ref", "refs/heads/x"}, {"head", ""}}) << E();
        QTest::newRow("push without a ref") << raw("PushEvent", {{"head", H2}}) << E();
        // A before of zeros cannot be compared, so the link goes to the head commit instead. The
        // empty commit list counts as a known 0, not as an unknown count, and the zeros are kept
        // in before.
        QTest::newRow("push of a new branch")
            << raw("PushEvent", {{"ref", "refs/heads/new"}, {"head", H2}, {"before", kZeros}, {"commits", QJsonArray{}}})
            << E(pushed("PushEvent", {u"new"_qs, 1, 0, false}, QUrl(u"https://github.com/octo/app/commit/"_qs + H2), std::nullopt, H2,
                        kZeros, u"refs/heads/new"_qs));
        // The head becomes forty capital A. Only lower-case digits pass as a hash here, so neither
        // a compare nor a commit link is built and the repository's page is used. The stated size
        // of 0 wins over the two commits listed, though the title still comes from them.
        QTest::newRow("push whose head is not a hash")
            << raw("PushEvent", {{"ref", "main"}, {"head", H2.toUpper().replace(u'2', u'A')}, {"size", 0}, {"commits", commits}})
            << E(pushed("PushEvent", {u"main"_qs, 1, 0, false}, kRepoPage, u"Fix it"_qs, H2.toUpper().replace(u'2', u'A'), std::nullopt, u"main"_qs));
        // Only the leading "refs/heads/" is taken off, once, which leaves "refs/tags/x" as the
        // name. With neither size nor commits in the payload the count is unknown rather than 0.
        QTest::newRow("push with one prefix removed")
            << raw("PushEvent", {{"ref", "refs/heads/refs/tags/x"}, {"head", H2}})
            << E(pushed("PushEvent", {u"refs/tags/x"_qs, 1, std::nullopt, false}, QUrl(u"https://github.com/octo/app/commit/"_qs + H2),
                        std::nullopt, H2, std::nullopt, u"refs/heads/refs/tags/x"_qs));
        // A first line made of blanks is not passed over as an empty one is: it trims to nothing
        // and the title stays unset, with "second" unused. As no size is given, the count is the
        // length of the list, 1.
        QTest::newRow("push whose first line is blank")
            << raw("PushEvent", {{"ref", "v1"}, {"head", H2}, {"commits", QJsonArray{QJsonObject{{"message", "  \nsecond"}}}}})
            << E(pushed("PushEvent", {u"v1"_qs, 1, 1, false}, QUrl(u"https://github.com/octo/app/commit/"_qs + H2), std::nullopt, H2,
                        std::nullopt, u"v1"_qs));
        // The action is "closed" both here and in the next row; only the merged flag turns it into
        // a merge. With no html_url the link is built from the repository and the number.
        QTest::newRow("pull merged") << raw("PullRequestEvent", {{"action", "closed"}, {"pull_request", QJsonObject{{"number", 5}, {"merged", true}, {"title", "T"}}}})
                                     << E(expected("PullRequestEvent", Row::PullRequest{Row::PullAction::merged, 5}, u"T"_qs, pull5));
        QTest::newRow("pull closed") << raw("PullRequestEvent", {{"action", "closed"}, {"pull_request", QJsonObject{{"number", 5}, {"html_url", web.toString()}}}})
                                     << E(expected("PullRequestEvent", Row::PullRequest{Row::PullAction::closed, 5}, std::nullopt, web));
        // An action that merely updates the pull request gets a key with its number, so that a
        // series of them can fold. Opening, closing and merging have none and each keep their row.
        QTest::newRow("pull synchronized") << raw("PullRequestEvent", {{"action", "synchronize"}, {"pull_request", QJsonObject{{"number", 5}}}})
                                           << E(expected("PullRequestEvent", Row::PullRequest{Row::PullAction::updated, 5}, std::nullopt,
                                                         pull5, u"pull|octo/app|5"_qs));
        QTest::newRow("pull without a number") << raw("PullRequestEvent", {{"action", "opened"}, {"pull_request", QJsonObject{}}}) << E();
        // The review state is matched whatever its case, unlike the event type further down.
        QTest::newRow("review in capitals") << raw("PullRequestReviewEvent", {{"review", QJsonObject{{"state", "APPROVED"}, {"html_url", web.toString()}}},
                                                                              {"pull_request", QJsonObject{{"number", 5}}}})
                                            << E(expected("PullRequestReviewEvent", Row::Review{Row::ReviewState::approved, 5}, std::nullopt, web));
        // The number is taken from the payload itself when the pull request lacks one. A dismissed
        // review has no state of its own among the rows and reads as commented.
        QTest::newRow("review dismissed, number from the payload")
            << raw("PullRequestReviewEvent", {{"number", 6}, {"review", QJsonObject{{"state", "dismissed"}}}, {"pull_request", QJsonObject{}}})
            << E(expected("PullRequestReviewEvent", Row::Review{Row::ReviewState::commented, 6}, std::nullopt,
                          QUrl(u"https://github.com/octo/app/pull/6"_qs)));
        QTest::newRow("review without a number") << raw("PullRequestReviewEvent", {{"review", QJsonObject{}}}) << E();
        QTest::newRow("review comment") << raw("PullRequestReviewCommentEvent", {{"comment", QJsonObject{{"html_url", web.toString()}}},
                                                                                 {"pull_request", QJsonObject{{"number", 5}, {"title", "T"}}}})
                                        << E(expected("PullRequestReviewCommentEvent", Row::ReviewComment{5}, u"T"_qs, web,
                                                      u"review-comment|octo/app|5"_qs));
        // For an issue no link is built from the number: without an html_url it leads to the
        // repository's page.
        QTest::newRow("issue edited") << raw("IssuesEvent", {{"action", "edited"}, {"issue", QJsonObject{{"number", 3}, {"title", "I"}}}})
                                      << E(expected("IssuesEvent", Row::Issue{Row::IssueAction::updated, 3}, u"I"_qs, kRepoPage,
                                                    u"issue|octo/app|3"_qs));
        // It is the presence of pull_request that makes this a comment on a pull request, even as
        // an empty object. In the next row the key is there but null, and that counts as an issue.
        QTest::newRow("comment on a pull request")
            << raw("IssueCommentEvent", {{"issue", QJsonObject{{"number", 3}, {"pull_request", QJsonObject{}}, {"html_url", web.toString()}}}})
            << E(expected("IssueCommentEvent", Row::Comment{3, true}, std::nullopt, web));
        QTest::newRow("comment on an issue")
            << raw("IssueCommentEvent", {{"issue", QJsonObject{{"number", 3}, {"pull_request", QJsonValue::Null}}}})
            << E(expected("IssueCommentEvent", Row::Comment{3, false}));
        // A name of blanks does not count as a name, so the tag stands in as the title, and it is
        // taken over with its own blanks untouched.
        QTest::newRow("release named with blanks") << raw("ReleaseEvent", {{"release", QJsonObject{{"tag_name", " v1 "}, {"name", "  \n"}}}})
                                                   << E(expected("ReleaseEvent", Row::Release{u" v1 "_qs}, u" v1 "_qs));
        QTest::newRow("release without tag or name") << raw("ReleaseEvent", {{"release", QJsonObject{{"tag_name", ""}}}})
                                                     << E(expected("ReleaseEvent", Row::Release{}));
        // The slash of a branch name stays a path separator in the link, while the space is
        // encoded as %20.
        QTest::newRow("branch created") << raw("CreateEvent", {{"ref_type", "branch"}, {"ref", "feature/x y"}})
                                        << E(expected("CreateEvent", Row::Create{Row::RefKind::branch, u"feature/x y"_qs}, std::nullopt,
                                                      QUrl(u"https://github.com/octo/app/tree/feature/x%20y"_qs)));
        QTest::newRow("tag created") << raw("CreateEvent", {{"ref_type", "tag"}, {"ref", "v2"}})
                                     << E(expected("CreateEvent", Row::Create{Row::RefKind::tag, u"v2"_qs}, std::nullopt,
                                                   QUrl(u"https://github.com/octo/app/releases/tag/v2"_qs)));
        QTest::newRow("repository created") << raw("CreateEvent", {{"ref_type", "repository"}})
                                            << E(expected("CreateEvent", Row::Create{Row::RefKind::repository, std::nullopt}));
        // An unknown ref type is read as a branch. The missing name becomes an empty text, whereas
        // a created repository above has no name at all.
        QTest::newRow("delete without a ref") << raw("DeleteEvent", {{"ref_type", "whatever"}})
                                              << E(expected("DeleteEvent", Row::Delete{Row::RefKind::branch, QString()}));
        QTest::newRow("fork") << raw("ForkEvent", {{"forkee", QJsonObject{{"full_name", "me/app"}, {"html_url", "https://github.com/me/app"}}}})
                              << E(expected("ForkEvent", Row::Fork{u"me/app"_qs}, std::nullopt, QUrl(u"https://github.com/me/app"_qs)));
        QTest::newRow("wiki") << raw("GollumEvent", {}) << E(expected("GollumEvent", Row::Wiki{}, std::nullopt, QUrl(u"https://github.com/octo/app/wiki"_qs)));
        QTest::newRow("star") << raw("WatchEvent", {}) << E(expected("WatchEvent", Row::Star{}));
        // Event types are compared with their case, so this one is not a push although its payload
        // would do for one. It is kept as Other, with the type as it was sent.
        QTest::newRow("type in lower case") << raw("pushevent", {{"ref", "main"}, {"head", H2}}) << E(expected("pushevent", Row::Other{u"pushevent"_qs}));
        QTest::newRow("no type") << raw(nullptr, {}) << E(expected("", Row::Other{}));
    }
    void eventsToTheActivity()
    {
        QFETCH(QJsonObject, event);
        QFETCH(std::optional<GitHubEvent>, mapped);
        GitHubWorld world;
        // The mapping is called directly, so nothing goes through the server; the world is there
        // only to provide a client.
        QCOMPARE(world.client->makeEvent(event), mapped);
    }

    // One activity as GitHub wrote its events until late 2025 and as it writes them now: a push
    // without its commits or size, pull requests reduced to their number and branches. What the
    // trimmed events lack is left for the details pass to fill; nothing else changes.
    void oneActivityInBothFormats_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<GitHubEvent>>("mapped");
        // Builds what both formats have in common. Head and before stay unset, and only the push
        // below adds them.
        const auto event = [](const char* id, const char* type, QDateTime date, Row::Kind kind, std::optional<QString> title,
                              const char* url, std::optional<QString> key = std::nullopt) {
            return GitHubEvent{QString::fromLatin1(id), QString::fromLatin1(type), u"octo/app"_qs, date, std::move(kind),
                               std::move(title), QUrl(QString::fromLatin1(url)), std::nullopt, std::nullopt, std::move(key)};
        };
        // The two parameters are the only things about the push that differ between the formats;
        // hashes, link and key must come out the same from both files.
        const auto push = [&](std::optional<qint64> commits, std::optional<QString> title) {
            GitHubEvent push = event("9006", "PushEvent", at(10, 12), Row::Push{u"main"_qs, 1, commits, false}, std::move(title),
                                     "https://github.com/octo/app/compare/111111111111...333333333333",
                                     u"push|octo/app|refs/heads/main"_qs);
            push.head = H3;
            push.before = H1;
            return push;
        };
        // The parameters are again what the trimmed format loses: the merge and the titles of the
        // pull requests. The issue's title is fixed here because both files still carry it. The
        // list runs newest first, from 9005 down to 9001, as the decoded events do.
        const auto rest = [&](Row::PullAction closing, std::optional<QString> pullTitle, std::optional<QString> reviewTitle) {
            return QList<GitHubEvent>{
                event("9005", "PullRequestEvent", at(10, 11), Row::PullRequest{closing, 5}, std::move(pullTitle),
                      "https://github.com/octo/app/pull/5"),
                event("9004", "PullRequestReviewEvent", at(10, 10, 30), Row::Review{Row::ReviewState::approved, 7}, reviewTitle,
                      "https://github.com/octo/app/pull/7#pullrequestreview-11"),
                event("9003", "PullRequestReviewCommentEvent", at(10, 10), Row::ReviewComment{7}, reviewTitle,
                      "https://github.com/octo/app/pull/7#discussion_r12", u"review-comment|octo/app|7"_qs),
                event("9002", "IssueCommentEvent", at(10, 9, 30), Row::Comment{3, false}, u"Crash on wake"_qs,
                      "https://github.com/octo/app/issues/3#issuecomment-13"),
                event("9001", "CreateEvent", at(10, 9), Row::Create{Row::RefKind::branch, u"card-sizes"_qs}, std::nullopt,
                      "https://github.com/octo/app/tree/card-sizes")};
        };
        QTest::newRow("full payloads") << u"activity-full.json"_qs
                                       << QList<GitHubEvent>{push(2, u"Fix the card"_qs)}
                                              + rest(Row::PullAction::merged, u"Card sizes"_qs, u"Limiter"_qs);
        // A merged pull request's closing no longer says it was merged: it reads as closed.
        QTest::newRow("trimmed payloads") << u"activity-trimmed.json"_qs
                                          << QList<GitHubEvent>{push(std::nullopt, std::nullopt)}
                                                 + rest(Row::PullAction::closed, std::nullopt, std::nullopt);
    }
    void oneActivityInBothFormats()
    {
        QFETCH(QString, file);
        QFETCH(QList<GitHubEvent>, mapped);
        // The path needs ZARN_SOURCE_DIR in the environment. Without it the path starts at
        // "/tests", the open fails, and the message shows the file name that was tried.
        QFile fixture(qEnvironmentVariable("ZARN_SOURCE_DIR") + u"/tests/modules/github/events/"_qs + file);
        QVERIFY2(fixture.open(QIODevice::ReadOnly), qPrintable(fixture.fileName()));
        GitHubWorld world;
        const std::optional<QList<GitHubEvent>> events = world.client->decodeEvents(fixture.readAll());
        QVERIFY(events);
        QCOMPARE(*events, mapped);
    }

    // One event that cannot be read spoils the whole answer: the client gives no list rather than
    // a shortened one.
    void answersThatDoNotDecode_data()
    {
        QTest::addColumn<QByteArray>("body");
        QJsonObject noRepo = raw("WatchEvent", {});
        noRepo.remove("repo");
        // The first event is well formed and would decode alone; it stands here to show that it is
        // not kept when its neighbour fails.
        QTest::newRow("an event without repo") << json(QJsonArray{raw("WatchEvent", {}), noRepo});
        // Types are strict: a number written as text is not converted, and likewise an id written
        // as a number is refused two rows below.
        QTest::newRow("a number as text") << json(QJsonArray{raw("PullRequestEvent", {{"pull_request", QJsonObject{{"number", "5"}}}})});
        QTest::newRow("a date with a fraction") << QByteArray(R"([{"id": "1", "created_at": "2026-03-10T09:00:00.123Z", "repo": {"name": "a/b"}}])");
        QTest::newRow("a numeric id") << QByteArray(R"([{"id": 1, "created_at": "2026-03-10T09:00:00Z", "repo": {"name": "a/b"}}])");
        // A star makes no use of a comment, yet the field is decoded along with the rest and its
        // broken address fails the answer.
        QTest::newRow("an unused URL that does not parse")
            << json(QJsonArray{raw("WatchEvent", {{"comment", QJsonObject{{"html_url", "http://a b"}}}})});
        QTest::newRow("an object") << QByteArray(R"({"message": "Not Found"})");
    }
    void answersThatDoNotDecode()
    {
        QFETCH(QByteArray, body);
        GitHubWorld world;
        // No value at all is the sign of failure. An empty array is a good answer and gives an
        // empty list, which the next test checks.
        QVERIFY(!world.client->decodeEvents(body));
    }

    // Equal dates are settled by the id read as a number, largest first. Compared as text, "9"
    // would come before "10".
    void eventsNewestFirstThenByNumber()
    {
        GitHubWorld world;
        QJsonArray list;
        for (const char* id : {"9", "x", "10", "-1", "+11"})
            list.append(raw("WatchEvent", {}, id));
        QJsonObject later = raw("WatchEvent", {}, "1");
        // The offset makes this 09:00 UTC, so the event ties with the others and takes its place
        // by its id. Sorting by the written time would put it first.
        later["created_at"] = "2026-03-10T10:00:00+01:00"; // the same instant as the others
        list.append(later);
        later["created_at"] = "2026-03-10T09:00:01Z";
        list.append(later);
        const std::optional<QList<GitHubEvent>> events = world.client->decodeEvents(json(list));
        QVERIFY(events);
        QStringList ids;
        for (const GitHubEvent& event : *events)
            ids << event.id;
        // The leading "1" is the event one second newer. Then come 11, 10, 9 and 1 at the same
        // instant, "+11" being read as 11, and last the two ids that are not positive numbers.
        QCOMPARE(ids, (QStringList{"1", "+11", "10", "9", "1", "x", "-1"}));
        QVERIFY(world.client->decodeEvents("[]")->isEmpty());
    }

    // --- the fold -------------------------------------------------------------------------

    void folding_data()
    {
        QTest::addColumn<QList<GitHubEvent>>("events");
        // Rows are written in the form that summary() gives. The events are listed newest first,
        // the order in which the fold takes them.
        QTest::addColumn<QStringList>("rows");
        const Row::Kind comment = Row::Comment{1, false};
        // The newest push keeps its id, the counts add up to 1 + 2 + 4 = 7, and before is taken
        // from the oldest push.
        QTest::newRow("three pushes of one ref")
            << QList<GitHubEvent>{pushEvent("3", at(10, 12), "main", 1, H4, H3), pushEvent("2", at(10, 11), "main", 2, H3, H2),
                                  pushEvent("1", at(10, 10), "main", 4, H2, H1)}
            << QStringList{"3 ×3 7 1"};
        // One unknown count makes the sum unknown: showing 2 would be too low.
        QTest::newRow("a count missing") << QList<GitHubEvent>{pushEvent("2", at(10, 11), "main", 2, H3, H2),
                                                               pushEvent("1", at(10, 10), "main", std::nullopt, H2, H1)}
                                         << QStringList{"2 ×2 - 1"};
        // Pushes to another ref of the repository do not end a run. The three to main join as 1 +
        // 1 + 1 = 3, and the row takes the place of the newest, ahead of the one to dev.
        QTest::newRow("a push to another ref between")
            << QList<GitHubEvent>{pushEvent("3", at(10, 12), "main", 1, H4, H3), pushEvent("9", at(10, 11, 30), "dev", 1, H4, H1),
                                  pushEvent("2", at(10, 11), "main", 1, H3, H2), pushEvent("1", at(10, 10), "main", 1, H2, H1)}
            << QStringList{"3 ×3 3 1", "9 ×1 1 1"};
        // An event of another kind in the same repository does end the run, so the older push
        // starts a row of its own. In the next case the comment belongs to another repository and
        // the pushes on both sides still join.
        QTest::newRow("a comment of the repository between")
            << QList<GitHubEvent>{pushEvent("3", at(10, 12), "main", 1, H4, H3), otherEvent("c", at(10, 11), comment),
                                  pushEvent("2", at(10, 10), "main", 1, H3, H2)}
            << QStringList{"3 ×1 1 3", "c", "2 ×1 1 2"};
        QTest::newRow("a comment elsewhere between")
            << QList<GitHubEvent>{pushEvent("3", at(10, 12), "main", 1, H4, H3), otherEvent("c", at(10, 11), comment, std::nullopt, "octo/other"),
                                  pushEvent("2", at(10, 10), "main", 1, H3, H2)}
            << QStringList{"3 ×2 2 2", "c"};
        // 00:30 and 23:30 in Paris: the same day in UTC, two days here.
        QTest::newRow("days told in Paris")
            << QList<GitHubEvent>{pushEvent("3", at(9, 23, 30), "main", 1, H4, H3), pushEvent("2", at(9, 22, 30), "main", 1, H3, H2),
                                  pushEvent("1", at(9, 10), "main", 1, H2, H1)}
            << QStringList{"3 ×1 1 3", "2 ×2 2 1"};
        const Row::Kind updated = Row::PullRequest{Row::PullAction::updated, 5};
        const QString key = u"pull|octo/app|5"_qs;
        // For events that are not pushes folding just keeps the newest; nothing is counted.
        QTest::newRow("updates of one pull request")
            << QList<GitHubEvent>{otherEvent("b", at(10, 12), updated, key), otherEvent("a", at(10, 11), updated, key)}
            << QStringList{"b"};
        // Pull request updates are split by the star between them, and so appear as two rows
        // although their keys are equal.
        QTest::newRow("updates with another event between")
            << QList<GitHubEvent>{otherEvent("b", at(10, 12), updated, key), otherEvent("s", at(10, 11, 30), Row::Star{}),
                                  otherEvent("a", at(10, 11), updated, key)}
            << QStringList{"b", "s", "a"};
        // The kinds are alike and the number is the same, but without a key the opening stays a
        // row of its own and the older update does not merge into it.
        QTest::newRow("an opening has no key")
            << QList<GitHubEvent>{otherEvent("o", at(10, 12), Row::PullRequest{Row::PullAction::opened, 5}),
                                  otherEvent("a", at(10, 11), updated, key)}
            << QStringList{"o", "a"};
    }
    void folding()
    {
        QFETCH(QList<GitHubEvent>, events);
        QFETCH(QStringList, rows);
        GitHubWorld world;
        QStringList folded;
        // The limit of 50 rows is far above what these cases give, so only the fold decides the
        // result.
        for (const Row& row : world.client->coalesceEvents(events, 50))
            folded << summary(row);
        QCOMPARE(folded, rows);
    }

    void aFoldedPushLinksTheOldestStateToTheNewestHead()
    {
        GitHubWorld world;
        // The two pushes do not join up: the older ends at H2 and the newer starts at H3. They
        // fold all the same, and the link spans the gap from H1 to H4.
        const QList<Row> rows = world.client->coalesceEvents(
            {pushEvent("3", at(10, 12), "main", 1, H4, H3), pushEvent("1", at(10, 10), "main", 1, H2, H1)}, 50);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].head, H4);
        QCOMPARE(rows[0].before, H1);
        QCOMPARE(rows[0].date, at(10, 12));
        // The link has to be rebuilt for the fold, with twelve digits from each end; the newest
        // push's own link would cover only its last step.
        QCOMPARE(rows[0].url, QUrl(u"https://github.com/octo/app/compare/"_qs + H1.left(12) + u"..."_qs + H4.left(12)));
    }

    void fiftyRowsAtMostButOlderPushesStillFold()
    {
        GitHubWorld world;
        QList<GitHubEvent> events{pushEvent("p", at(10, 20), "main", 1, H4, H3)};
        // The stars belong to another repository so that they do not end the run of pushes, and
        // each is a second older than the one before, which keeps the list newest first. The id
        // text is a temporary that lives to the end of the statement; otherEvent copies it before
        // then.
        for (int i = 0; i < 60; ++i)
            events << otherEvent(QByteArray::number(i).constData(), at(10, 19).addSecs(-i), Row::Star{}, std::nullopt, "octo/other");
        events << pushEvent("q", at(10, 1), "main", 2, H3, H2);
        const QList<Row> rows = world.client->coalesceEvents(events, 50);
        // The first push and stars 0 to 48 make the fifty rows. The older push is the 62nd event,
        // far past the limit, but still adds its 2 commits to the first row: 1 + 2 = 3, starting
        // from H2.
        QCOMPARE(rows.size(), 50);
        QCOMPARE(summary(rows[0]), u"p ×2 3 2"_qs);
        QCOMPARE(rows.last().id, u"48"_qs);
    }

    // --- the read -------------------------------------------------------------------------

    void theActivityRead()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        using O = GitHubOutcome<GitHubActivity>;
        // A login of 101 characters and one with a slash are turned down before a request is made,
        // as the empty list of requests below shows. The read further down uses 100 characters,
        // the longest still accepted.
        QCOMPARE(world.wait(client.fetchActivity(QString(101, u'a'), false)), O::failure(GitHubProblem::notFound()));
        QCOMPARE(world.wait(client.fetchActivity(u"octo/app"_qs, false)), O::failure(GitHubProblem::notFound()));
        QVERIFY(world.server.received().isEmpty());

        client.setToken(kClassicToken, std::nullopt);
        const QString login(100, u'a');
        const QString path = u"/users/"_qs + login + u"/events"_qs;
        world.server.enqueue(path, LoopbackServer::reply(200, json(QJsonArray{raw("WatchEvent", {})}), {{"X-Poll-Interval", "60"}, {"X-GitHub-SSO", "partial-results"}}));
        // Queued replies are used in order, so this one answers the second read. Its only event
        // lacks the required fields, which makes the body undecodable.
        world.server.enqueue(path, LoopbackServer::reply(200, "[{}]", {{"X-Poll-Interval", "60"}}));
        const O read = world.wait(client.fetchActivity(login, false));
        QVERIFY(read.result);
        QCOMPARE(read.result->rows.size(), 1);
        // The header's text "60" arrives as a number of seconds, and the single sign-on header
        // saying that results are partial sets isPartial.
        QCOMPARE(read.pollInterval, 60.0);
        QVERIFY(read.isPartial);
        // A body that does not decode drops the poll interval too.
        QCOMPARE(world.wait(client.fetchActivity(login, false)), O::failure(GitHubProblem::unreachable()));
    }

    // --- details --------------------------------------------------------------------------

    void theDetailsDocument()
    {
        // Of the thirteen requests seven remain. One is a repeat, and five are unusable: a
        // repository with two slashes, an owner with a space, an owner of 101 characters, the
        // number 0, and a hash in capitals.
        const QList<GitHubDetailRequest> requests{
            GitHubDetailRequest::pull(u"b/x"_qs, 1),      GitHubDetailRequest::pull(u"a/y"_qs, 9),
            GitHubDetailRequest::pull(u"a/x"_qs, 9),      GitHubDetailRequest::pull(u"a/x"_qs, 10),
            GitHubDetailRequest::commit(u"a/x"_qs, H1),   GitHubDetailRequest::pull(u"a/x"_qs, 10),
            GitHubDetailRequest::pull(u"alpha/x"_qs, 2),  GitHubDetailRequest::pull(u"Zeta/x"_qs, 3),
            GitHubDetailRequest::pull(u"a/b/c"_qs, 4),    GitHubDetailRequest::pull(u"oc to/x"_qs, 4),
            GitHubDetailRequest::pull(QString(101, u'o') + u"/x"_qs, 4), GitHubDetailRequest::pull(u"a/z"_qs, 0),
            GitHubDetailRequest::commit(u"a/z"_qs, QString(40, u'A'))};
        const auto [document, aliases] = GitHubClient::detailsQuery(requests);
        // Repositories and targets are sorted as text: capitals come before small letters, so Zeta
        // leads, and pull 10 comes before pull 9. A fixed order gives the same aliases whatever
        // order the rows were in.
        QCOMPARE(document.value_or(QString()).split(u'\n'), QStringList({
            "query ZarnPlusDetails {",
            "  r0: repository(owner: \"Zeta\", name: \"x\") { d0: pullRequest(number: 3) { title } }",
            "  r1: repository(owner: \"a\", name: \"x\") { d0: object(oid: \"" + H1 + "\") { ... on Commit { messageHeadline } } "
            "d1: pullRequest(number: 10) { title } d2: pullRequest(number: 9) { title } }",
            "  r2: repository(owner: \"a\", name: \"y\") { d0: pullRequest(number: 9) { title } }",
            "  r3: repository(owner: \"alpha\", name: \"x\") { d0: pullRequest(number: 2) { title } }",
            "  r4: repository(owner: \"b\", name: \"x\") { d0: pullRequest(number: 1) { title } }",
            "}"}));
        QCOMPARE(aliases.size(), 7);
        QCOMPARE(aliases.value(u"r1.d2"_qs), GitHubDetailRequest::pull(u"a/x"_qs, 9));
        // When nothing usable remains there is no document at all, so no empty query can be sent.
        QVERIFY(!GitHubClient::detailsQuery({GitHubDetailRequest::pull(u"a/b/c"_qs, 4)}).first);
    }

    void whatAnAnswerResolvesOrMarks()
    {
        const QList<GitHubDetailRequest> requests{
            GitHubDetailRequest::commit(u"a/x"_qs, H1), GitHubDetailRequest::commit(u"a/x"_qs, H2),
            GitHubDetailRequest::pull(u"a/x"_qs, 1),    GitHubDetailRequest::pull(u"a/x"_qs, 2),
            GitHubDetailRequest::pull(u"b/x"_qs, 1),    GitHubDetailRequest::pull(u"b/x"_qs, 2),
            GitHubDetailRequest::pull(u"c/x"_qs, 1),    GitHubDetailRequest::pull(u"d/x"_qs, 1),
            GitHubDetailRequest::pull(u"e/x"_qs, 1)};
        const auto [document, aliases] = GitHubClient::detailsQuery(requests);
        // a/x: d0 commit H1, d1 commit H2, d2 pull 1, d3 pull 2; b/x r1; c/x r2; d/x r3; e/x r4
        const QByteArray body = R"({"data": {
            "r0": {"d0": {"messageHeadline": null, "title": "  Fallback title "}, "d1": {"messageHeadline": "   "},
                   "d2": null, "d3": {"title": "Two"}},
            "r1": null, "r2": null, "r3": {"d0": null}, "r4": null},
            "errors": [{"type": "NOT_FOUND", "path": ["r1"]}, {"type": "FORBIDDEN", "path": ["r0", "d2"]},
                       {"type": "SOMETHING", "path": ["r2"]}, {"message": "SAML enforcement", "path": ["r3", "d0"]}]})";
        const GitHubDecoded<GitHubClient::DetailsAnswer> answer = GitHubClient::readDetailsAnswer(body, aliases);
        QVERIFY(answer);
        QCOMPARE(answer->resolved.value(GitHubDetailRequest::commit(u"a/x"_qs, H1)), u"Fallback title"_qs);
        QCOMPARE(answer->resolved.value(GitHubDetailRequest::pull(u"a/x"_qs, 2)), u"Two"_qs);
        // Together with the two lists below, this shows that c/x and e/x end up nowhere: an error
        // of an unknown type, or a null repository without an error, neither resolves nor marks
        // the request.
        QCOMPARE(answer->resolved.size(), 2);
        // The lists are sorted before comparing because their order is not part of what is tested.
        auto sorted = [](QList<GitHubDetailRequest> list) {
            QStringList texts;
            for (const GitHubDetailRequest& request : list)
                texts << request.repository + u' ' + request.targetText();
            texts.sort();
            return texts;
        };
        QCOMPARE(sorted(answer->notFound), (QStringList{"a/x commit(\"" + H2 + "\")", "b/x pull(1)", "b/x pull(2)"}));
        // The second refusal has no type and is recognised by its message, which speaks of SAML.
        QCOMPARE(sorted(answer->refused), (QStringList{"a/x pull(1)", "d/x pull(1)"}));
        // A repository that is a number breaks the expected shape and fails the whole answer. With
        // only errors and no data the call fails too, and its error carries the GraphQL part.
        QVERIFY(!GitHubClient::readDetailsAnswer(R"({"data": {"r0": 3}})", aliases));
        QVERIFY(GitHubClient::readDetailsAnswer(R"({"errors": []})", aliases).error().graphQL);
    }

    void aPassFetchesHeadlinesTitlesAndComparisons()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        // These must be exactly the three requests the rows below cause, two headlines and one
        // title, or the aliases would not match.
        world.server.scriptOperation(kGraphQL, u"ZarnPlusDetails"_qs,
                                     LoopbackServer::reply(200, detailsAnswer({GitHubDetailRequest::commit(u"octo/app"_qs, H2),
                                                                               GitHubDetailRequest::commit(u"octo/app"_qs, H3),
                                                                               GitHubDetailRequest::pull(u"octo/app"_qs, 5)})));
        const QString comparePath = u"/repos/octo/app/compare/"_qs + H1 + u"..."_qs + H2;
        // The answer gives both facts the push lacks: ahead_by becomes its commit count, and the
        // status "diverged" marks it as forced.
        world.server.answer(comparePath, 200, R"({"ahead_by": 3, "status": "diverged", "files": []})");
        QList<Row> rows{pushRow("p", H2, H1), pushRow("n", H3, kZeros), pullRow("r", 5), pullRow("s", 6, "octo/x y")};
        rows[3].kind = Row::Comment{6, true}; // a comment asks for nothing
        // The pass fills the rows in place. The lambda is a temporary whose captures the coroutine
        // goes on using, so the task has to finish within this statement, which wait() ensures; a
        // task kept for later would refer to a lambda that is gone.
        world.wait([&]() -> QCoro::Task<void> { co_await client.resolveActivityDetails(rows); }());
        QCOMPARE(rows[0].title, u"Headline"_qs);
        QCOMPARE(rows[0].push()->commits, 3);
        QVERIFY(rows[0].push()->forced);
        QCOMPARE(rows[1].title, u"Headline"_qs);
        QVERIFY(!rows[1].push()->commits); // a new branch has nothing to compare
        QCOMPARE(rows[2].title, u"Pull 5"_qs);
        QVERIFY(!rows[3].title);
        QCOMPARE(world.server.requestCount(comparePath), 1);
        for (const LoopbackServer::Request& request : world.server.received())
            if (request.url.path() == comparePath)
                QCOMPARE(request.url.query(), u"per_page=1&page=2"_qs);
        // A comparison is listed here while it is under way; an entry left behind would keep the
        // pair from ever being asked again.
        QVERIFY(client.comparing().isEmpty());
        // Known now: the next pass asks nothing and still fills a fresh copy of the rows.
        world.server.clearRequests();
        // These rows are new and bare, so whatever they hold after the pass can only have come
        // from the client's caches.
        QList<Row> again{pushRow("p", H2, H1), pullRow("r", 5)};
        world.wait([&]() -> QCoro::Task<void> { co_await client.resolveActivityDetails(again); }());
        QVERIFY(world.server.received().isEmpty());
        QCOMPARE(again[1].title, u"Pull 5"_qs);
        QCOMPARE(again[0].push()->commits, 3);
    }

    void comparisonsThatFail()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        const auto path = [](const QString& head) { return u"/repos/octo/app/compare/"_qs + H1 + u"..."_qs + head; };
        // The three failures are treated differently: 404 is final, 403 calls for a pause, and a
        // count written as text is an answer that cannot be read.
        world.server.answer(path(H2), 404, "{}");
        world.server.answer(path(H3), 403, "{}");
        world.server.answer(path(H4), 200, R"({"ahead_by": "3"})");
        const GitHubActivityDetails details =
            world.wait(client.compareRows({pushRow("a", H2, H1), pushRow("b", H3, H1), pushRow("c", H4, H1)}));
        QVERIFY(details.comparisons.isEmpty());
        const QDateTime now = world.clock.wallNow();
        // A missing comparison is marked so far ahead that it is never asked again in practice.
        // The refused one may be tried again after 1800 seconds, and the unreadable one carries no
        // mark.
        QVERIFY(client.unresolvable().value(GitHubActivityDetails::comparisonKey(u"octo/app"_qs, H1, H2)) > now.addYears(100));
        QCOMPARE(client.unresolvable().value(GitHubActivityDetails::comparisonKey(u"octo/app"_qs, H1, H3)), now.addSecs(1800));
        QVERIFY(!client.unresolvable().contains(GitHubActivityDetails::comparisonKey(u"octo/app"_qs, H1, H4)));
        // Marked ones are not asked again; the unreadable one is.
        world.server.clearRequests();
        world.wait(client.compareRows({pushRow("a", H2, H1), pushRow("b", H3, H1), pushRow("c", H4, H1)}));
        QCOMPARE(world.server.received().size(), 1);
        QCOMPARE(world.server.received()[0].url.path(), path(H4));
    }

    void theBackOffOnlyMovesLater()
    {
        // Two refusals arrive in one pass: the comparison is rate limited for 600 seconds and the
        // GraphQL request is refused, which means 1800. The later date must stand whichever reply
        // comes first.
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        const QDateTime now = world.clock.wallNow();
        const QDateTime reset = now.addSecs(600);
        world.server.script(u"/repos/octo/app/compare/"_qs + H1 + u"..."_qs + H2,
                            LoopbackServer::reply(403, "{}", {{"X-RateLimit-Remaining", "0"},
                                                              {"X-RateLimit-Reset", QByteArray::number(reset.toSecsSinceEpoch())}}));
        world.server.answer(kGraphQL, 403, "{}");
        QList<Row> rows{pushRow("a", H2, H1), pullRow("r", 5)};
        world.wait([&]() -> QCoro::Task<void> { co_await client.resolveActivityDetails(rows); }());
        QCOMPARE(client.detailsResume(), now.addSecs(1800));
        // Neither call may change the date: a problem of "not found" asks for no pause, and a
        // limit of 60 seconds ends before the 1800 already set.
        client.deferDetails(GitHubProblem::notFound());
        client.deferDetails(GitHubProblem::rateLimited(now.addSecs(60)));
        QCOMPARE(client.detailsResume(), now.addSecs(1800));
        // While it lies ahead nothing is fetched, from a pass or from the store's comparisons.
        world.server.clearRequests();
        // This pair of commits was not asked before and has no mark of its own, so only the
        // back-off can be what holds the request.
        world.wait(client.compareRows({pushRow("a", H3, H1)}));
        world.wait([&]() -> QCoro::Task<void> { co_await client.resolveActivityDetails(rows); }());
        QVERIFY(world.server.received().isEmpty());
        // A date equal to now no longer blocks.
        world.clock.advance(1800s);
        // The clock now stands exactly on the resume date. No reply was set for this path, as it
        // matters only that the request goes out.
        world.wait(client.compareRows({pushRow("a", H3, H1)}));
        QCOMPARE(world.server.received().size(), 1);
    }

    void theCapEmptiesTheCaches()
    {
        // 598 titles stay in the cache, but three more would make 601 and go over the cap. The
        // cache is then emptied as a whole rather than trimmed.
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        QList<Row> many;
        QList<GitHubDetailRequest> requests;
        for (int i = 1; i <= 598; ++i) {
            many << pullRow(QByteArray::number(i).constData(), i);
            requests << GitHubDetailRequest::pull(u"octo/app"_qs, i);
        }
        // The answer is built for all 598 requests at once, so its aliases fit a single document
        // that holds them all.
        world.server.answer(kGraphQL, 200, detailsAnswer(requests));
        world.wait([&]() -> QCoro::Task<void> { co_await client.resolveActivityDetails(many); }());
        QCOMPARE(client.details().pullTitles.size(), 598);
        QCOMPARE(many.last().title, u"Pull 598"_qs);

        // Numbers from 1001 on are not among those known, so all three have to be fetched.
        QList<Row> three{pullRow("a", 1001), pullRow("b", 1002), pullRow("c", 1003)};
        world.server.answer(kGraphQL, 200, detailsAnswer({GitHubDetailRequest::pull(u"octo/app"_qs, 1001),
                                                          GitHubDetailRequest::pull(u"octo/app"_qs, 1002),
                                                          GitHubDetailRequest::pull(u"octo/app"_qs, 1003)}));
        world.wait([&]() -> QCoro::Task<void> { co_await client.resolveActivityDetails(three); }());
        QVERIFY(client.details().pullTitles.isEmpty());
        // The titles that have just arrived are dropped with the rest, so this pass leaves its
        // rows without them.
        QVERIFY(!three[0].title);
    }

    void overlappingPassesCompareOnce()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        const QString path = u"/repos/octo/app/compare/"_qs + H1 + u"..."_qs + H2;
        world.server.script(path, {LoopbackServer::Reply::Kind::Held});
        // The call starts at once and then waits on the held reply. The test goes on only when the
        // server holds the request, so that the pair is surely under way when the second call is
        // made.
        QCoro::Task<GitHubActivityDetails> first = client.compareRows({pushRow("a", H2, H1)});
        QTRY_COMPARE(world.server.heldCount(), 1);
        // The second call neither waits nor asks: it finds the pair under way, twice in its own
        // list, and returns with what is known so far, which is nothing.
        const GitHubActivityDetails second = world.wait(client.compareRows({pushRow("a", H2, H1), pushRow("a2", H2, H1)}));
        QVERIFY(second.comparisons.isEmpty());
        world.server.release(LoopbackServer::reply(200, R"({"ahead_by": 1, "status": "ahead"})"));
        // wait() takes the task over, hence the move. The first call still gets the result, and
        // one request served all three rows.
        QCOMPARE(world.wait(std::move(first)).comparisons.size(), 1);
        QCOMPARE(world.server.requestCount(path), 1);
    }

    // Answers from what is already known hand back the cache as it stands, every time: the cache
    // used to be moved out by the first of them.
    void repeatedComparisonsKeepTheirCache()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        const QString path = u"/repos/octo/app/compare/"_qs + H1 + u"..."_qs + H2;
        world.server.answer(path, 200, R"({"ahead_by": 1, "status": "ahead"})");
        QCOMPARE(world.wait(client.compareRows({pushRow("a", H2, H1)})).comparisons.size(), 1);
        // Two rounds are needed: a cache lost while giving the first known answer would show only
        // in the second.
        for (int again = 0; again < 2; ++again)
            QCOMPARE(world.wait(client.compareRows({pushRow("a", H2, H1)})).comparisons.size(), 1);
        // Known, it is never asked again.
        QCOMPARE(world.server.requestCount(path), 1);
    }

    void aFetchAnnotatesFromWhatIsKnown()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        // The event has a number but no title, so a title in the row can only come from the
        // details.
        const QJsonArray events{raw("PullRequestReviewCommentEvent", {{"pull_request", QJsonObject{{"number", 5}}}})};
        world.server.answer(u"/users/octo/events"_qs, 200, json(events));
        world.server.answer(kGraphQL, 200, detailsAnswer({GitHubDetailRequest::pull(u"octo/app"_qs, 5)}));
        const GitHubFetch withDetails = world.wait(client.fetch({GitHubSection::activity}, u"octo"_qs, true));
        QCOMPARE(withDetails.activity->result->rows[0].title, u"Pull 5"_qs);
        world.server.clearRequests();
        // With details turned off the title must still appear, taken from what the first fetch
        // learned, and no GraphQL document may reach the server.
        const GitHubFetch without = world.wait(client.fetch({GitHubSection::activity}, u"octo"_qs, false));
        QCOMPARE(without.activity->result->rows[0].title, u"Pull 5"_qs);
        QCOMPARE(world.server.documents().size(), 0);
    }
};

// No window is opened here, so an application without a GUI is enough to run the event loop for
// the server and the coroutines.
QTEST_GUILESS_MAIN(TestGitHubActivity)
#include "tst_githubactivity.moc"
