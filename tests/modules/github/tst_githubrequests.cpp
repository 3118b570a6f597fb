// The GitHub client's request layer and token: what statuses, headers and GraphQL errors mean, the
// readers of the SSO, rate-limit and Link headers, the endpoints, and against a server on
// 127.0.0.1 the headers sent, the conditional reads and their cache, the limit of four requests, a
// token replaced mid-request, the identity check and a fetch without a token.
#include "GitHubFixture.h"

#include <QUrlQuery>

using namespace zarn;
using namespace zarn::test;

using Headers = QList<QNetworkReply::RawHeaderPair>;
using MaybeProblem = std::optional<GitHubProblem>;
Q_DECLARE_METATYPE(Headers)
Q_DECLARE_METATYPE(MaybeProblem)
Q_DECLARE_METATYPE(GitHubProblem)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QDateTime kNow = utc(2026, 3, 10, 14, 5);
const QString kRepos = QStringLiteral("/user/repos");
const QString kNotifications = QStringLiteral("/notifications");
const QString kUser = QStringLiteral("/user");

LoopbackServer::Headers etagged(const char* etag, LoopbackServer::Headers more = {})
{
    more.prepend({"ETag", etag});
    return more;
}

QString tooLong() { return QString(101, u'a'); }

} // namespace

class TestGitHubRequests : public QObject {
    Q_OBJECT

private slots:
    // --- pure readers ---------------------------------------------------------------------

    void problemsOfResponses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<MaybeProblem>("problem");
        const QUrl sso(u"https://github.com/orgs/acme/sso?authorization_request=1"_qs);
        const QDateTime resetEpoch = QDateTime::fromSecsSinceEpoch(1'773'151'200, Qt::UTC);
        QTest::newRow("200") << 200 << Headers() << QByteArray() << MaybeProblem();
        QTest::newRow("204") << 204 << Headers() << QByteArray() << MaybeProblem();
        QTest::newRow("304") << 304 << Headers() << QByteArray() << MaybeProblem();
        QTest::newRow("401") << 401 << Headers() << QByteArray() << MaybeProblem(GitHubProblem::badToken());
        QTest::newRow("403 exhausted beats SSO")
            << 403 << Headers{{"x-ratelimit-remaining", "0"}, {"X-RateLimit-Reset", "1773151200"}, {"X-GitHub-SSO", "required"}}
            << QByteArray() << MaybeProblem(GitHubProblem::rateLimited(resetEpoch));
        QTest::newRow("403 Retry-After 30") << 403 << Headers{{"Retry-After", "30"}} << QByteArray()
                                            << MaybeProblem(GitHubProblem::rateLimited(kNow.addSecs(30)));
        QTest::newRow("403 Retry-After 1.5") << 403 << Headers{{"Retry-After", "1.5"}} << QByteArray()
                                             << MaybeProblem(GitHubProblem::rateLimited(kNow.addMSecs(1500)));
        QTest::newRow("403 Retry-After as a date, requests left")
            << 403 << Headers{{"Retry-After", "Wed, 11 Mar 2026 07:28:00 GMT"}, {"X-RateLimit-Reset", "1773151200"}}
            << QByteArray() << MaybeProblem(GitHubProblem::rateLimited(kNow.addSecs(60)));
        QTest::newRow("403 Retry-After as a date, none left")
            << 403 << Headers{{"Retry-After", "Wed, 11 Mar 2026 07:28:00 GMT"}, {"X-RateLimit-Remaining", "0"},
                              {"X-RateLimit-Reset", "1773151200"}}
            << QByteArray() << MaybeProblem(GitHubProblem::rateLimited(resetEpoch));
        QTest::newRow("403 Retry-After with a blank") << 403 << Headers{{"Retry-After", " 30"}} << QByteArray()
                                                      << MaybeProblem(GitHubProblem::rateLimited(kNow.addSecs(60)));
        QTest::newRow("403 body mentions the limit")
            << 403 << Headers() << QByteArray(R"({"message": "API Rate Limit exceeded for user"})")
            << MaybeProblem(GitHubProblem::rateLimited(kNow.addSecs(60)));
        QTest::newRow("403 the mention after 2000 bytes")
            << 403 << Headers() << QByteArray(2000, ' ') + "rate limit" << MaybeProblem(GitHubProblem::forbidden());
        QTest::newRow("403 a head that is not UTF-8") << 403 << Headers() << QByteArray("\xff\xfe rate limit")
                                                      << MaybeProblem(GitHubProblem::forbidden());
        QTest::newRow("403 SSO with a URL") << 403 << Headers{{"X-GitHub-SSO", "required; url=" + sso.toEncoded()}}
                                            << QByteArray() << MaybeProblem(GitHubProblem::ssoRequired(sso));
        QTest::newRow("403 SSO without a URL") << 403 << Headers{{"X-GitHub-SSO", " Required ;"}} << QByteArray()
                                               << MaybeProblem(GitHubProblem::ssoRequired());
        QTest::newRow("403 SSO, URL that does not parse")
            << 403 << Headers{{"X-GitHub-SSO", "required; url=http://a b"}} << QByteArray()
            << MaybeProblem(GitHubProblem::ssoRequired());
        QTest::newRow("403 partial results") << 403 << Headers{{"X-GitHub-SSO", "Partial-Results; organizations=21"}}
                                             << QByteArray() << MaybeProblem(GitHubProblem::forbidden());
        QTest::newRow("403 plain") << 403 << Headers() << QByteArray() << MaybeProblem(GitHubProblem::forbidden());
        QTest::newRow("404") << 404 << Headers() << QByteArray() << MaybeProblem(GitHubProblem::notFound());
        QTest::newRow("429") << 429 << Headers() << QByteArray()
                             << MaybeProblem(GitHubProblem::rateLimited(kNow.addSecs(60)));
        QTest::newRow("429 reset while requests remain")
            << 429 << Headers{{"X-RateLimit-Remaining", "12"}, {"X-RateLimit-Reset", "1773151200"}} << QByteArray()
            << MaybeProblem(GitHubProblem::rateLimited(kNow.addSecs(60)));
        QTest::newRow("422") << 422 << Headers() << QByteArray() << MaybeProblem(GitHubProblem::unreachable());
        QTest::newRow("500") << 500 << Headers() << QByteArray() << MaybeProblem(GitHubProblem::unreachable());
        QTest::newRow("302") << 302 << Headers() << QByteArray() << MaybeProblem(GitHubProblem::unreachable());
    }
    void problemsOfResponses()
    {
        QFETCH(int, status);
        QFETCH(Headers, headers);
        QFETCH(QByteArray, body);
        QFETCH(MaybeProblem, problem);
        QCOMPARE(GitHubClient::responseProblem(response(status, headers), body, kNow), problem);
    }

    void problemsOfGraphQLErrors_data()
    {
        QTest::addColumn<QStringList>("types"); // "-" stands for an error without a type
        QTest::addColumn<QString>("message");
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<GitHubProblem>("problem");
        const QUrl sso(u"https://github.com/orgs/acme/sso"_qs);
        QTest::newRow("forbidden and rate limited") << QStringList{"FORBIDDEN", "RATE_LIMITED"} << QString() << Headers()
                                                    << GitHubProblem::rateLimited(kNow.addSecs(60));
        QTest::newRow("rate limited, reset from the answer")
            << QStringList{"RATE_LIMITED"} << QString() << Headers{{"Retry-After", "10"}}
            << GitHubProblem::rateLimited(kNow.addSecs(10));
        QTest::newRow("SAML message") << QStringList{"NOT_FOUND"} << "Resource protected by organization saml enforcement"
                                      << Headers() << GitHubProblem::ssoRequired();
        QTest::newRow("SAML with the SSO header") << QStringList{"-"} << "SAML" << Headers{{"X-GitHub-SSO", "required; url=" + sso.toEncoded()}}
                                                  << GitHubProblem::ssoRequired(sso);
        QTest::newRow("SAML with a partial header") << QStringList{"-"} << "SAML" << Headers{{"X-GitHub-SSO", "partial-results"}}
                                                    << GitHubProblem::ssoRequired();
        QTest::newRow("insufficient scopes") << QStringList{"INSUFFICIENT_SCOPES"} << QString() << Headers()
                                             << GitHubProblem::forbidden();
        QTest::newRow("forbidden") << QStringList{"NOT_FOUND", "FORBIDDEN"} << QString() << Headers()
                                   << GitHubProblem::forbidden();
        QTest::newRow("not found") << QStringList{"NOT_FOUND"} << QString() << Headers() << GitHubProblem::notFound();
        QTest::newRow("types compare with case") << QStringList{"rate_limited", "not_found"} << QString() << Headers()
                                                 << GitHubProblem::unreachable();
        QTest::newRow("no type") << QStringList{"-"} << "Something went wrong" << Headers() << GitHubProblem::unreachable();
        QTest::newRow("no error") << QStringList() << QString() << Headers() << GitHubProblem::unreachable();
    }
    void problemsOfGraphQLErrors()
    {
        QFETCH(QStringList, types);
        QFETCH(QString, message);
        QFETCH(Headers, headers);
        QFETCH(GitHubProblem, problem);
        QList<GitHubGraphQLError> errors;
        for (const QString& type : types)
            errors << GitHubGraphQLError{type == u"-" ? std::nullopt : std::optional(type),
                                         message.isNull() ? std::nullopt : std::optional(message), std::nullopt};
        const HTTPURLResponse answer = response(200, headers);
        QCOMPARE(GitHubClient::graphQLProblem(errors, &answer, kNow), problem);
    }

    void errorPaths()
    {
        const auto read = [](const char* text) {
            return GitHubGraphQLError::read(QJsonDocument::fromJson(text).object());
        };
        QCOMPARE(read(R"({"type": "NOT_FOUND", "path": ["search", 0, "nodes", true, null, 1.5, {}]})").path,
                 (QStringList{"search", "0", "nodes"}));
        QVERIFY(!read(R"({"path": "search"})").path);
        QVERIFY(!read(R"({"path": null, "message": "x"})").path);
    }

    void links_data()
    {
        QTest::addColumn<std::optional<QString>>("header");
        QTest::addColumn<QStringList>("relations"); // "name=url", sorted
        QTest::addColumn<int>("last");             // -1: none
        const QString two = u"<https://api.github.com/user/repos?page=2>; rel=\"next\", "
                            "<https://api.github.com/user/repos?page=3>; rel=\"last\""_qs;
        QTest::newRow("none") << std::optional<QString>() << QStringList() << -1;
        QTest::newRow("next and last") << std::optional(two)
                                       << QStringList{"last=https://api.github.com/user/repos?page=3",
                                                      "next=https://api.github.com/user/repos?page=2"}
                                       << 3;
        QTest::newRow("a relation shared") << std::optional(u"<https://x/p?page=4>; rel=\"next last\""_qs)
                                           << QStringList{"last=https://x/p?page=4", "next=https://x/p?page=4"} << 4;
        QTest::newRow("a later link replaces") << std::optional(u"<https://x/1>; rel=next, <https://x/2>; rel=next"_qs)
                                               << QStringList{"next=https://x/2"} << -1;
        // Used to split at every comma: the URL broke in two and the repositories' "40+" read "20".
        QTest::newRow("a comma inside a URL")
            << std::optional(u"<https://api.github.com/user/repos?sort=pushed&affiliation=owner,collaborator,organization_member&per_page=20&page=2>; rel=\"next\", "
                             "<https://api.github.com/user/repos?sort=pushed&affiliation=owner,collaborator,organization_member&per_page=20&page=3>; rel=\"last\""_qs)
            << QStringList{"last=https://api.github.com/user/repos?sort=pushed&affiliation=owner,collaborator,organization_member&per_page=20&page=3",
                           "next=https://api.github.com/user/repos?sort=pushed&affiliation=owner,collaborator,organization_member&per_page=20&page=2"}
            << 3;
        QTest::newRow("no angle brackets") << std::optional(u"https://x/2; rel=next"_qs) << QStringList() << -1;
        QTest::newRow("no relation") << std::optional(u"<https://x/2>; title=\"x\""_qs) << QStringList() << -1;
        QTest::newRow("relation names with case") << std::optional(u"<https://x/2?page=2>; rel=\"Last\""_qs)
                                                  << QStringList{"Last=https://x/2?page=2"} << -1;
        QTest::newRow("last without a page") << std::optional(u"<https://x/2?per_page=2>; rel=last"_qs)
                                             << QStringList{"last=https://x/2?per_page=2"} << -1;
        QTest::newRow("last page not a number") << std::optional(u"<https://x/2?page=two>; rel=last"_qs)
                                                << QStringList{"last=https://x/2?page=two"} << -1;
        QTest::newRow("last page with a sign") << std::optional(u"<https://x/2?page=%2B7>; rel=last"_qs)
                                               << QStringList{"last=https://x/2?page=%2B7"} << 7;
    }
    void links()
    {
        QFETCH(std::optional<QString>, header);
        QFETCH(QStringList, relations);
        QFETCH(int, last);
        const QHash<QString, QUrl> links = GitHubClient::parseLinks(header);
        QStringList found;
        for (auto it = links.cbegin(); it != links.cend(); ++it)
            found << it.key() + u'=' + it.value().toString(QUrl::FullyEncoded);
        found.sort();
        QCOMPARE(found, relations);
        QCOMPARE(GitHubClient::lastPage(header), last < 0 ? std::nullopt : std::optional<qint64>(last));
    }

    void endpoints()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        QCOMPARE(client.userURL().path(), kUser);
        QCOMPARE(client.graphQLURL().path(), u"/graphql"_qs);
        QCOMPARE(client.repositoriesURL().path(), kRepos);
        QCOMPARE(client.repositoriesURL().query(QUrl::FullyEncoded),
                 u"sort=pushed&affiliation=owner,collaborator,organization_member&per_page=20"_qs);
        QCOMPARE(client.notificationsURL().query(QUrl::FullyEncoded), u"per_page=50"_qs);
        QCOMPARE(client.eventsURL(u"octo-cat"_qs).path(), u"/users/octo-cat/events"_qs);
        QCOMPARE(client.eventsURL(u"octo-cat"_qs).query(), u"per_page=100"_qs);
        const GitHubEndpoints service = GitHubEndpoints::service();
        QCOMPARE(service.api.path(), QString());
    }

    void compareURLs_data()
    {
        QTest::addColumn<QString>("repository");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path"); // empty: no URL
        const QString a(40, u'a'), b(40, u'b');
        QTest::newRow("owner and name") << "octo/app.js" << a << "/repos/octo/app.js/compare/" + a + "..." + b;
        QTest::newRow("slashes around") << "/octo/app/" << a << "/repos/octo/app/compare/" + a + "..." + b;
        QTest::newRow("three pieces") << "a/b/c" << a << QString();
        QTest::newRow("a piece of 101") << "octo/" + tooLong() << a << QString();
        QTest::newRow("a piece of 100") << "octo/" + QString(100, u'a') << a << "/repos/octo/" + QString(100, u'a') + "/compare/" + a + "..." + b;
        QTest::newRow("a space") << "oc to/app" << a << QString();
        QTest::newRow("upper-case base") << "octo/app" << QString(40, u'A') << QString();
    }
    void compareURLs()
    {
        QFETCH(QString, repository);
        QFETCH(QString, base);
        QFETCH(QString, path);
        GitHubWorld world;
        const std::optional<QUrl> url = world.client->compareURL(repository, base, QString(40, u'b'));
        QCOMPARE(url.has_value(), !path.isEmpty());
        if (url) {
            QCOMPARE(url->path(), path);
            QCOMPARE(url->query(), u"per_page=1&page=2"_qs);
        }
    }

    // --- against the server ---------------------------------------------------------------

    void headersInOrder()
    {
        GitHubWorld world;
        world.client->setToken(kClassicToken, std::nullopt);
        world.server.answer(kRepos, 200, "[]");
        QVERIFY(world.wait(world.client->conditionalGet(world.client->repositoriesURL(), false)));
        const LoopbackServer::Request& sent = world.server.received().last();
        QCOMPARE(sent.method, "GET");
        QStringList names;
        for (const auto& [name, value] : sent.headers)
            if (QList<QByteArray>{"accept", "x-github-api-version", "authorization", "user-agent"}.contains(name.toLower()))
                names << QString::fromLatin1(name.toLower());
        QCOMPARE(names, (QStringList{"accept", "x-github-api-version", "authorization", "user-agent"}));
        QCOMPARE(sent.header("Accept"), "application/vnd.github+json");
        QCOMPARE(sent.header("X-GitHub-Api-Version"), "2022-11-28");
        QCOMPARE(sent.header("Authorization"), "Bearer " + kClassicToken.toLatin1());
        QCOMPARE(sent.header("User-Agent"), "ZarnPlus");
        QVERIFY(!sent.header("If-None-Match"));
    }

    void aGraphQLPost()
    {
        GitHubWorld world;
        world.client->setToken(kClassicToken, std::nullopt);
        world.server.answer(u"/graphql"_qs, 200, R"({"data": {}})");
        QVERIFY(world.wait(world.client->postGraphQL(u"query X { viewer { login } }"_qs)));
        const LoopbackServer::Request& sent = world.server.received().last();
        QCOMPARE(sent.method, "POST");
        QCOMPARE(sent.header("Content-Type"), "application/json");
        QCOMPARE(QJsonDocument::fromJson(sent.body).object(), (QJsonObject{{"query", "query X { viewer { login } }"}}));
        QCOMPARE(world.server.documents(), QStringList{u"query X { viewer { login } }"_qs});
    }

    void nothingIsSentWithoutAToken()
    {
        GitHubWorld world;
        QCOMPARE(world.wait(world.client->conditionalGet(world.client->repositoriesURL(), false)),
                 GitHubClient::Read(std::unexpected(GitHubProblem::badToken())));
        QCOMPARE(world.wait(world.client->postGraphQL(u"query X {}"_qs)).error(), GitHubProblem::badToken());
        // A token with a control character would go into the Authorization header as it is.
        world.client->setToken(kClassicToken + u'\n', std::nullopt);
        QCOMPARE(world.wait(world.client->conditionalGet(world.client->repositoriesURL(), false)).error(),
                 GitHubProblem::badToken());
        QVERIFY(world.server.received().isEmpty());
    }

    void aNotModifiedAnswerReusesTheEntry()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        const QByteArray link = "<http://x/user/repos?page=2>; rel=\"next\"";
        world.server.enqueue(kRepos, LoopbackServer::reply(200, "[1]", etagged("\"v1\"", {{"Link", link}, {"Last-Modified", "Tue, 10 Mar 2026 13:00:00 GMT"}})));
        world.server.enqueue(kRepos, LoopbackServer::reply(304, {}, {{"X-Poll-Interval", "60"}, {"X-GitHub-SSO", "partial-results"}}));
        const GitHubClient::Read first = world.wait(client.conditionalGet(client.repositoriesURL(), false));
        QCOMPARE(first, (GitHubClient::Read(GitHubClient::Fresh{"[1]", QString::fromLatin1(link), std::nullopt, false})));
        const GitHubClient::Cached entry = client.cache().value(client.repositoriesURL());
        const GitHubClient::Read second = world.wait(client.conditionalGet(client.repositoriesURL(), false));
        QCOMPARE(second, (GitHubClient::Read(GitHubClient::Fresh{"[1]", QString::fromLatin1(link), 60.0, true})));
        QCOMPARE(client.cache().value(client.repositoriesURL()), entry);
        const LoopbackServer::Request& revalidation = world.server.received().last();
        QCOMPARE(revalidation.header("If-None-Match"), "\"v1\"");
        // The repositories read revalidates on the entity tag only.
        QVERIFY(!revalidation.header("If-Modified-Since"));
    }

    void aFailureKeepsTheEntry()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        world.server.enqueue(kRepos, LoopbackServer::reply(200, "[]", etagged("\"v1\"")));
        world.server.enqueue(kRepos, LoopbackServer::reply(500, "oops"));
        world.server.enqueue(kRepos, LoopbackServer::reply(304, {}));
        QVERIFY(world.wait(client.conditionalGet(client.repositoriesURL(), false)));
        QCOMPARE(world.wait(client.conditionalGet(client.repositoriesURL(), false)).error(), GitHubProblem::unreachable());
        QVERIFY(world.wait(client.conditionalGet(client.repositoriesURL(), false)));
        QCOMPARE(world.server.received().last().header("If-None-Match"), "\"v1\"");
    }

    void onlyNotificationsRememberLastModified()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        const LoopbackServer::Headers dated = etagged("W/\"n1\"", {{"Last-Modified", "Tue, 10 Mar 2026 13:00:00 GMT"}});
        world.server.script(kNotifications, LoopbackServer::reply(200, "[]", dated));
        world.server.script(u"/users/octo/events"_qs, LoopbackServer::reply(200, "[]", dated));
        for (int round = 0; round < 2; ++round) {
            QVERIFY(world.wait(client.conditionalGet(client.notificationsURL(), true)));
            QVERIFY(world.wait(client.conditionalGet(client.eventsURL(u"octo"_qs), false)));
        }
        const QList<LoopbackServer::Request>& sent = world.server.received();
        QCOMPARE(sent.size(), 4);
        QCOMPARE(sent[2].header("If-Modified-Since"), "Tue, 10 Mar 2026 13:00:00 GMT");
        QCOMPARE(sent[2].header("If-None-Match"), "W/\"n1\"");
        QVERIFY(!sent[3].header("If-Modified-Since"));
        QCOMPARE(sent[3].header("If-None-Match"), "W/\"n1\"");
    }

    void aNotModifiedAnswerWithoutAnEntryStoresNothing()
    {
        // Used to store the empty body of such an answer, which every later read then revalidated.
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        world.server.answer(kRepos, 304, {});
        QCOMPARE(world.wait(client.conditionalGet(client.repositoriesURL(), false)).error(), GitHubProblem::unreachable());
        QVERIFY(client.cache().isEmpty());
    }

    void scopesAreObservedFromAnswers()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, scopeSet({"repo"}));
        world.server.enqueue(kRepos, LoopbackServer::reply(200, "[]", {{"X-OAuth-Scopes", "repo, read:org"}}));
        world.server.enqueue(kRepos, LoopbackServer::reply(200, "[]"));
        world.server.enqueue(kRepos, LoopbackServer::reply(500, "", {{"X-OAuth-Scopes", "gist"}}));
        world.wait(client.conditionalGet(client.repositoriesURL(), false));
        QCOMPARE(client.observedScopes(), scopeSet({"repo", "read:org"}));
        // A successful answer without the header leaves the scopes as they were: GitHub answers
        // some endpoints (the markdown ones) without it whatever the token holds. It used to mean
        // "no scopes" there, and the page asked for rights the token had.
        world.wait(client.conditionalGet(client.repositoriesURL(), false));
        QCOMPARE(client.observedScopes(), scopeSet({"repo", "read:org"}));
        // Any answer that came back with the header reports the scopes, whatever its status.
        world.wait(client.conditionalGet(client.repositoriesURL(), false));
        QCOMPARE(client.observedScopes(), scopeSet({"gist"}));
        // A failed answer without it says nothing; nor does any answer to a fine-grained token,
        // whose rights are no scopes.
        world.server.enqueue(kRepos, LoopbackServer::reply(502, ""));
        world.wait(client.conditionalGet(client.repositoriesURL(), false));
        QCOMPARE(client.observedScopes(), scopeSet({"gist"}));
        client.setToken(kFineToken, std::nullopt);
        world.server.enqueue(kRepos, LoopbackServer::reply(200, "[]"));
        world.wait(client.conditionalGet(client.repositoriesURL(), false));
        QCOMPARE(client.observedScopes(), std::nullopt);
    }

    void aTokenReplacedMidRequest()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        world.server.script(kRepos, {LoopbackServer::Reply::Kind::Held});
        QCoro::Task<GitHubClient::Read> read = client.conditionalGet(client.repositoriesURL(), false);
        QTRY_COMPARE(world.server.heldCount(), 1);
        client.setToken(kOtherToken, scopeSet({"repo"}));
        QVERIFY(world.server.release(LoopbackServer::reply(200, "[]", {{"X-OAuth-Scopes", "gist"}, {"ETag", "\"x\""}})));
        QCOMPARE(world.wait(std::move(read)).error(), GitHubProblem::badToken());
        QCOMPARE(client.observedScopes(), scopeSet({"repo"}));
        QVERIFY(client.cache().isEmpty());
        QCOMPARE(client.limiter().running(), 0);
    }

    void fourRequestsAtOnceAndTheFifthWaitsItsTurn()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        std::vector<QCoro::Task<GitHubClient::Read>> reads;
        for (int i = 1; i <= 5; ++i) {
            const QString path = u"/users/user%1/events"_qs.arg(i);
            world.server.script(path, {LoopbackServer::Reply::Kind::Held});
            reads.push_back(client.conditionalGet(client.eventsURL(u"user%1"_qs.arg(i)), false));
        }
        QTRY_COMPARE(world.server.heldCount(), 4);
        QCOMPARE(client.limiter().running(), 4);
        QCOMPARE(client.limiter().waiting(), 1);
        QVERIFY(world.server.release(LoopbackServer::reply(200, "[]")));
        // The place passes straight to the waiter.
        QTRY_COMPARE(world.server.heldCount(), 4);
        QCOMPARE(client.limiter().running(), 4);
        QCOMPARE(client.limiter().waiting(), 0);
        QCOMPARE(world.server.received().last().url.path(), u"/users/user5/events"_qs);
        while (world.server.release(LoopbackServer::reply(200, "[]"))) {
        }
        for (QCoro::Task<GitHubClient::Read>& read : reads)
            QVERIFY(world.wait(std::move(read)));
        QCOMPARE(client.limiter().running(), 0);
        // A release with nothing running stays at zero.
        GitHubLimiter idle;
        idle.release();
        QCOMPARE(idle.running(), 0);
    }

    void identities_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<LoopbackServer::Headers>("headers");
        QTest::addColumn<QVariant>("expected"); // a login, or the problem's kind
        QTest::newRow("accepted") << 200 << QByteArray(R"({"login": "octo", "id": 1})")
                                  << LoopbackServer::Headers{{"X-OAuth-Scopes", "repo, notifications"}} << QVariant(u"octo"_qs);
        QTest::newRow("rejected") << 401 << QByteArray(R"({"message": "Bad credentials"})") << LoopbackServer::Headers()
                                  << QVariant(int(GitHubProblem::Kind::badToken));
        QTest::newRow("no login") << 200 << QByteArray(R"({"id": 1})") << LoopbackServer::Headers()
                                  << QVariant(int(GitHubProblem::Kind::unreachable));
        QTest::newRow("a login that is not text") << 200 << QByteArray(R"({"login": 7})") << LoopbackServer::Headers()
                                                  << QVariant(int(GitHubProblem::Kind::unreachable));
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << LoopbackServer::Headers()
                                  << QVariant(int(GitHubProblem::Kind::unreachable));
    }
    void identities()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(LoopbackServer::Headers, headers);
        QFETCH(QVariant, expected);
        GitHubWorld world;
        world.server.script(kUser, LoopbackServer::reply(status, body, headers));
        const auto identity = world.wait(world.client->fetchIdentity(kFineToken));
        if (expected.typeId() == QMetaType::QString) {
            QVERIFY(identity);
            QCOMPARE(identity->login, expected.toString());
            QCOMPARE(identity->access.kind, GitHubTokenKind::fineGrained);
            QCOMPARE(identity->access.scopes, scopeSet({"repo", "notifications"}));
        } else {
            QVERIFY(!identity);
            QCOMPARE(int(identity.error().problem.kind), expected.toInt());
        }
        QCOMPARE(world.server.received().last().header("Authorization"), "Bearer " + kFineToken.toLatin1());
        // The check leaves the client as it was.
        QVERIFY(!world.client->token() && !world.client->observedScopes());
    }

    void identityWithoutScopesOrNetwork()
    {
        GitHubWorld world;
        world.server.answer(kUser, 200, R"({"login": "octo"})");
        const auto identity = world.wait(world.client->fetchIdentity(kFineToken));
        QVERIFY(identity && !identity->access.scopes);

        // A classic token without scopes gets the header with nothing in it: no scopes, not
        // "unknown". It used to read as no header at all.
        world.server.script(kUser, LoopbackServer::reply(200, R"({"login": "octo"})", {{"X-OAuth-Scopes", ""}}));
        const auto bare = world.wait(world.client->fetchIdentity(kClassicToken));
        QVERIFY(bare);
        QCOMPARE(bare->access.scopes, std::optional(QSet<QString>()));

        GitHubWorld closed(LoopbackServer::closedPort());
        QCOMPARE(closed.wait(closed.client->fetchIdentity(kClassicToken)).error().problem, GitHubProblem::offline());

        world.server.stayQuiet(kUser);
        QCoro::Task<std::expected<GitHubIdentity, GitHubProblemError>> silent = world.client->fetchIdentity(kClassicToken);
        QTRY_COMPARE(world.server.requestCount(kUser), 3);
        world.clock.advance(15s);
        QCOMPARE(world.wait(std::move(silent)).error().problem, GitHubProblem::offline());
    }

    // Without a zone of its own, the client tells the activity's days in the system's zone of the
    // moment: a change of the system's zone is followed, as the clocks follow it. It used to keep
    // the zone read at the start.
    void theDaysFollowTheSystemZone()
    {
        const QByteArray saved = qgetenv("TZ");
        ManualClock clock;
        GitHubClient client(std::make_shared<URLSessionTransport>(URLSessionTransport::makeSession(15s, &clock)), clock,
                            QTimeZone());
        for (const QByteArray& zone : {QByteArray("Asia/Tokyo"), QByteArray("America/Montevideo")}) {
            qputenv("TZ", zone);
            QCOMPARE(client.timeZone().id(), zone);
        }
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        // A zone given stays.
        GitHubWorld world;
        QCOMPARE(world.client->timeZone().id(), QByteArray("Europe/Paris"));
    }

    // A connection that closes inside the body is the network's failure, "Hors ligne", not a
    // server that answered nothing readable. Qt finishes some such replies without an error, so
    // several cuts are tried.
    void aCutAnswerIsOffline()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, scopeSet({"repo"}));
        const QByteArray body = "[" + QByteArray(4000, ' ') + R"({"name": "zarn"}])";
        for (int cut = 0; cut < 5; ++cut) {
            world.server.cutShort(kRepos, body);
            QCOMPARE(world.wait(client.conditionalGet(client.repositoriesURL(), false)).error(), GitHubProblem::offline());
        }
        world.server.cutShort(kUser, R"({"login": "octo", "id": 1, "name": ")" + QByteArray(4000, 'o') + R"("})");
        QCOMPARE(world.wait(client.fetchIdentity(kClassicToken)).error().problem, GitHubProblem::offline());
    }

    void aTokenThatCannotGoIntoAHeaderIsNeverSent_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("a line feed") << kClassicToken + u'\n';
        QTest::newRow("a carriage return inside") << u"ghp_abc\rInjected: yes"_qs;
        QTest::newRow("a space") << u"ghp_abc def"_qs;
        QTest::newRow("a non-ASCII letter") << u"ghp_abcé"_qs;
        QTest::newRow("empty") << QString();
    }
    void aTokenThatCannotGoIntoAHeaderIsNeverSent()
    {
        // Used to go into the Authorization header as typed.
        QFETCH(QString, token);
        GitHubWorld world;
        world.server.answer(kUser, 200, R"({"login": "octo"})");
        QCOMPARE(world.wait(world.client->fetchIdentity(token)).error().problem, GitHubProblem::badToken());
        QVERIFY(world.server.received().isEmpty());
    }

    void theCurrentLogin()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        QVERIFY(!world.wait(client.fetchCurrentLogin()));
        QVERIFY(world.server.received().isEmpty());

        client.setToken(kClassicToken, std::nullopt);
        world.server.answer(kUser, 200, R"({"login": "octo"})");
        QCOMPARE(world.wait(client.fetchCurrentLogin()), u"octo"_qs);

        world.server.script(kUser, {LoopbackServer::Reply::Kind::Held});
        QCoro::Task<std::optional<QString>> login = client.fetchCurrentLogin();
        QTRY_COMPARE(world.server.heldCount(), 1);
        client.setToken(kOtherToken, std::nullopt);
        world.server.release(LoopbackServer::reply(200, R"({"login": "octo"})"));
        QVERIFY(!world.wait(std::move(login)));
    }

    void settingTheToken()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        client.setToken(kClassicToken, std::nullopt);
        QVERIFY(!client.observedScopes());
        client.setToken(kClassicToken, scopeSet({"repo"}));
        QCOMPARE(client.observedScopes(), scopeSet({"repo"}));
        client.setToken(kClassicToken, scopeSet({"gist"}));
        QCOMPARE(client.observedScopes(), scopeSet({"repo"}));

        world.server.script(kRepos, LoopbackServer::reply(200, "[]", etagged("\"v1\"")));
        world.wait(client.conditionalGet(client.repositoriesURL(), false));
        QCOMPARE(client.cache().size(), 1);
        client.setToken(std::nullopt, scopeSet({"repo"}));
        QVERIFY(client.cache().isEmpty());
        QCOMPARE(client.observedScopes(), scopeSet({"repo"}));
        client.setToken(kClassicToken, std::nullopt);
        QVERIFY(!client.observedScopes());
        world.wait(client.conditionalGet(client.repositoriesURL(), false));
        QVERIFY(!world.server.received().last().header("If-None-Match"));
    }

    void aFetchWithoutATokenOrWithoutSections()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        const GitHubFetch none = world.wait(client.fetch({GitHubSection::pulls, GitHubSection::activity, GitHubSection::notifications},
                                                         u"octo"_qs, true));
        QCOMPARE(none.pulls, GitHubOutcome<GitHubPulls>::failure(GitHubProblem::badToken()));
        QCOMPARE(none.activity, GitHubOutcome<GitHubActivity>::failure(GitHubProblem::badToken()));
        QCOMPARE(none.notifications, GitHubOutcome<GitHubNotifications>::failure(GitHubProblem::badToken()));
        QVERIFY(!none.repositories && !none.projects && !none.access);

        client.setToken(kFineToken, scopeSet({"repo"}));
        const GitHubFetch empty = world.wait(client.fetch({}, u"octo"_qs, true));
        QCOMPARE(empty, (GitHubFetch{{}, {}, {}, {}, {}, GitHubAccess{GitHubTokenKind::fineGrained, scopeSet({"repo"})}}));
        QVERIFY(world.server.received().isEmpty());
    }

    void aTokenForgottenMidFetchLeavesNoAccess()
    {
        GitHubWorld world;
        GitHubClient& client = *world.client;
        client.setToken(kClassicToken, std::nullopt);
        world.server.script(kRepos, {LoopbackServer::Reply::Kind::Held});
        QCoro::Task<GitHubFetch> fetch = client.fetch({GitHubSection::repositories}, u"octo"_qs, false);
        QTRY_COMPARE(world.server.heldCount(), 1);
        client.setToken(std::nullopt, std::nullopt);
        world.server.release(LoopbackServer::reply(200, "[]"));
        const GitHubFetch result = world.wait(std::move(fetch));
        QCOMPARE(result.repositories, GitHubOutcome<GitHubRepositories>::failure(GitHubProblem::badToken()));
        QVERIFY(!result.access);
    }
};

QTEST_GUILESS_MAIN(TestGitHubRequests)
#include "tst_githubrequests.moc"
