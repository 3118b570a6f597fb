// The request layer of the GitHub client, its token and the fetch over the five sections.
#include "modules/github/GitHubClient.h"

#include "modules/github/GitHubWire.h"
#include "platform/Clock.h"
#include "platform/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QUrlQuery>

namespace zarn {

// The warning threshold keeps the debug line in send silent unless the category is enabled.
Q_LOGGING_CATEGORY(lcGitHub, "zarn.github", QtWarningMsg)

using namespace githubwire;

namespace {

// Extends the path of base with exactly one slash between, so a base with an empty path and one
// ending in a slash both give "/user" for "user".
QUrl appending(const QUrl& base, const QString& piece)
{
    QUrl url = base;
    QString path = base.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + piece);
    return url;
}

// Replaces path and query of base and keeps the rest. The path must begin with a slash, or a URL
// that has a host becomes invalid.
QUrl withPath(const QUrl& base, const QString& path, std::initializer_list<std::pair<const char*, QString>> items)
{
    QUrl url = base;
    url.setPath(path);
    QUrlQuery query;
    for (const auto& [name, value] : items)
        query.addQueryItem(QLatin1String(name), value);
    url.setQuery(query);
    return url;
}

std::optional<QString> headerText(const HTTPURLResponse& response, QByteArrayView name)
{
    // Latin-1 maps each byte to one character, so decoding cannot fail. None means the header is
    // absent.
    if (const std::optional<QByteArray> value = response.findHeader(name))
        return QString::fromLatin1(*value);
    return std::nullopt;
}

// The scopes an answer reports for a token of that kind; none when it says nothing of them. GitHub
// sends "X-OAuth-Scopes" empty when a classic or OAuth token holds no scope, but Qt drops a header
// whose value is empty. Only the identity check (`/user`) always carries it, so only its successful
// answer without the header had it empty: other endpoints (the markdown ones) answer without it
// whatever the token holds.
std::optional<QSet<QString>> answeredScopes(const HTTPURLResponse& response, GitHubTokenKind kind, bool identityCheck)
{
    if (const std::optional<QString> header = headerText(response, "X-OAuth-Scopes"))
        return GitHubAccess::parseScopes(header);
    if (identityCheck && reportsScopes(kind) && response.statusCode >= 200 && response.statusCode <= 299)
        return QSet<QString>();
    return std::nullopt;
}

// Spaces and tabs, not line breaks.
QStringView trimBlanks(QStringView text)
{
    // For text made up of blanks alone the two ends meet and the result is an empty view.
    qsizetype from = 0, to = text.size();
    while (from < to && (text[from] == u' ' || text[from] == u'\t'))
        ++from;
    while (to > from && (text[to - 1] == u' ' || text[to - 1] == u'\t'))
        --to;
    return text.sliced(from, to - from);
}

// Splits at the separator, dropping empty pieces, and trims each of blanks.
QList<QStringView> blankTrimmedPieces(QStringView text, QChar separator)
{
    // Empty pieces go before trimming, so "a;;b" gives two pieces while "a; ;b" gives three, the
    // middle one empty. The pieces are views into the text, which must outlive them.
    QList<QStringView> pieces;
    for (QStringView piece : text.split(separator, Qt::SkipEmptyParts))
        pieces << trimBlanks(piece);
    return pieces;
}

GitHubProblem transportProblem(const URLError& error)
{
    return URLSessionTransport::isOfflineError(error) ? GitHubProblem::offline() : GitHubProblem::unreachable();
}

} // namespace

bool isSendableToken(const QString& token)
{
    // Accepts printable ASCII without the space. An empty token passes too, because all_of holds
    // for an empty range, which is why fetchIdentity tests for emptiness itself.
    return std::all_of(token.begin(), token.end(), [](QChar c) { return c.unicode() >= 0x21 && c.unicode() <= 0x7E; });
}

GitHubEndpoints GitHubEndpoints::service()
{
    return {QUrl(QStringLiteral("https://api.github.com")), QUrl(QStringLiteral("https://github.com/"))};
}

// The URL members are computed from m_endpoints, and members are initialised in the order the
// class declares them, so m_endpoints has to stay declared ahead of them.
GitHubClient::GitHubClient(std::shared_ptr<const HTTPTransport> transport, Clock& clock, QTimeZone zone,
                           GitHubEndpoints endpoints, QObject* parent)
    : QObject(parent),
      m_transport(std::move(transport)),
      m_clock(clock),
      m_zone(std::move(zone)),
      m_endpoints(std::move(endpoints)),
      // The fixed endpoints are built once.
      m_userURL(appending(m_endpoints.api, QStringLiteral("user"))),
      m_graphQLURL(appending(m_endpoints.api, QStringLiteral("graphql"))),
      m_repositoriesURL([this] {
          QUrl url = appending(m_endpoints.api, QStringLiteral("user/repos"));
          QUrlQuery query;
          query.addQueryItem(QStringLiteral("sort"), QStringLiteral("pushed"));
          // One item whose value keeps its commas as they are.
          query.addQueryItem(QStringLiteral("affiliation"), QStringLiteral("owner,collaborator,organization_member"));
          query.addQueryItem(QStringLiteral("per_page"), QStringLiteral("20"));
          url.setQuery(query);
          return url;
      }()),
      m_notificationsURL([this] {
          QUrl url = appending(m_endpoints.api, QStringLiteral("notifications"));
          url.setQuery(QStringLiteral("per_page=50"));
          return url;
      }())
{
}

GitHubClient::~GitHubClient() = default;

QDateTime GitHubClient::now() const { return m_clock.wallNow(); }

std::optional<QString> GitHubClient::sendableToken() const
{
    // A token that cannot go into a header counts as no token here, so conditionalGet and
    // postGraphQL end with badToken before anything is sent.
    if (!m_token || !isSendableToken(*m_token))
        return std::nullopt;
    return m_token;
}

QDateTime GitHubClient::distantFuture()
{
    return QDateTime(QDate(4001, 1, 1), QTime(0, 0), Qt::UTC);
}

// --- endpoints and requests -------------------------------------------------------------------

QUrl GitHubClient::eventsURL(const QString& login) const
{
    return withPath(m_endpoints.api, QStringLiteral("/users/") + login + QStringLiteral("/events"),
                    {{"per_page", QStringLiteral("100")}});
}

std::optional<QUrl> GitHubClient::compareURL(const QString& repository, const QString& base, const QString& head) const
{
    // The values go into the path as they are, so the repository must be exactly an owner and a
    // name, and both ends must be commit hashes. Anything else yields no URL.
    const QList<QStringView> pieces = QStringView(repository).split(u'/', Qt::SkipEmptyParts);
    if (pieces.size() != 2 || !isNameText(pieces[0]) || !isNameText(pieces[1]) || !isCommitHash(base)
        || !isCommitHash(head))
        return std::nullopt;
    // One commit per page, starting at the second page, keeps the answer small: GitHub lists the
    // changed files on the first page, while the counts and the status come with any page.
    return withPath(m_endpoints.api,
                    QStringLiteral("/repos/%1/%2/compare/%3...%4").arg(pieces[0], pieces[1], base, head),
                    {{"per_page", QStringLiteral("1")}, {"page", QStringLiteral("2")}});
}

QNetworkRequest GitHubClient::makeRequest(const QUrl& url, const QString& token)
{
    QNetworkRequest request(url);
    // The request asks for 60 s, but the shared session's 15 s wait for data and 30 s for a whole
    // transfer end it first.
    request.setTransferTimeout(60'000);
    request.setRawHeader("Accept", "application/vnd.github+json");
    request.setRawHeader("X-GitHub-Api-Version", "2022-11-28");
    // Callers have checked the token with isSendableToken, so the Latin-1 conversion alters no
    // character and no line break can split the header.
    request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
    // GitHub refuses API requests that carry no User-Agent.
    request.setRawHeader("User-Agent", "ZarnPlus");
    return request;
}

QCoro::Task<GitHubClient::Sent> GitHubClient::send(QNetworkRequest request, QByteArray method, QByteArray body)
{
    // Both callers build the request and get here without a wait in between, so this is the token
    // in its header. setToken may run during either wait below, hence the copy.
    const std::optional<QString> sentWith = m_token;
    co_await m_limiter.acquire();
    // The local pointer keeps the transport alive for the whole wait.
    const std::shared_ptr<const HTTPTransport> transport = m_transport;
    const HTTPReply reply = co_await transport->send(request, method, body);
    // The place goes back as soon as the answer is in, before it is judged.
    m_limiter.release();
    // Even a successful answer is discarded once the token has changed, before its scopes or body
    // can be stored as if they belonged to the new one.
    if (m_token != sentWith)
        co_return std::unexpected(GitHubProblem::badToken());
    if (!reply) {
        qCDebug(lcGitHub) << "request failed:" << request.url().path() << reply.error().description;
        co_return std::unexpected(transportProblem(reply.error()));
    }
    // Scopes are taken from error answers as well. An answer that says nothing of scopes leaves
    // the earlier ones in place.
    if (std::optional<QSet<QString>> scopes = answeredScopes(reply->response, githubTokenKind(sentWith.value_or(QString())),
                                                             request.url() == m_userURL))
        m_observedScopes = std::move(scopes);
    co_return *reply;
}

std::optional<GitHubProblem> GitHubClient::responseProblem(const HTTPURLResponse& response, const QByteArray& body,
                                                           const QDateTime& now)
{
    const int status = response.statusCode;
    // When the headers give no usable reset time, the limit is assumed to last one minute from
    // now.
    auto rateLimited = [&] { return GitHubProblem::rateLimited(rateLimitReset(response, now).value_or(now.addSecs(60))); };
    // 304 is no problem here; conditionalGet deals with it before calling this.
    if ((status >= 200 && status <= 299) || status == 304)
        return std::nullopt;
    switch (status) {
    case 401:
        return GitHubProblem::badToken();
    case 403: {
        // A 403 has several causes, tried in turn: the rate limit by its headers, then by the
        // wording of the body, then a required single sign-on. Plain forbidden is what remains.
        if (isRateLimitExhausted(response))
            return rateLimited();
        // Only the head of the body is looked at; a head that is not UTF-8 says nothing.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString head = decoder(body.left(2000));
        if (!decoder.hasError() && head.contains(QLatin1String("rate limit"), Qt::CaseInsensitive))
            return rateLimited();
        if (const std::optional<SSO> sso = ssoRequirement(response); sso && sso->kind == SSO::Kind::required)
            return GitHubProblem::ssoRequired(sso->url);
        return GitHubProblem::forbidden();
    }
    case 404:
        return GitHubProblem::notFound();
    case 429:
        return rateLimited();
    default:
        // Server errors and unexpected statuses, redirects included, end here.
        return GitHubProblem::unreachable();
    }
}

QCoro::Task<GitHubClient::Read> GitHubClient::conditionalGet(QUrl url, bool remembersLastModified)
{
    const std::optional<QString> token = sendableToken();
    if (!token)
        co_return std::unexpected(GitHubProblem::badToken());
    QNetworkRequest request = makeRequest(url, *token);
    // The entry is copied out because setToken may clear the cache while the request is out, and a
    // 304 needs the stored body afterwards.
    const std::optional<Cached> entry = m_cache.contains(url) ? std::optional(m_cache.value(url)) : std::nullopt;
    if (entry && entry->etag)
        request.setRawHeader("If-None-Match", entry->etag->toLatin1());
    if (entry && entry->lastModified)
        request.setRawHeader("If-Modified-Since", entry->lastModified->toLatin1());

    const Sent sent = co_await send(request);
    if (!sent)
        co_return std::unexpected(sent.error());
    const HTTPURLResponse& response = sent->response;
    const std::optional<double> poll = pollInterval(response);
    const std::optional<SSO> sso = ssoRequirement(response);
    const bool partial = sso && sso->kind == SSO::Kind::partial;

    // This has to come before responseProblem, which lets a 304 through; its empty body would
    // otherwise replace the cached one.
    if (response.statusCode == 304) {
        // A 304 for a URL we hold nothing for has no body to stand for: keeping its empty body would
        // make every later read revalidate nothing, so it is a failure and nothing is stored.
        if (!entry)
            co_return std::unexpected(GitHubProblem::unreachable());
        // Body and Link come from the stored answer, the poll interval and the partial flag from
        // the one just received.
        co_return Fresh{entry->data, entry->link, poll, partial};
    }
    if (const std::optional<GitHubProblem> problem = responseProblem(response, sent->body, now()))
        co_return std::unexpected(*problem);
    const std::optional<QString> link = headerText(response, "Link");
    // An answer to a replaced token has already failed in send, so a cache cleared by setToken is
    // not refilled with the previous account's data. Without Last-Modified the next read can
    // revalidate by ETag alone.
    m_cache.insert(url, Cached{headerText(response, "ETag"),
                               remembersLastModified ? headerText(response, "Last-Modified") : std::nullopt,
                               sent->body, link});
    co_return Fresh{sent->body, link, poll, partial};
}

QCoro::Task<GitHubClient::Sent> GitHubClient::postGraphQL(QString document)
{
    const std::optional<QString> token = sendableToken();
    if (!token)
        co_return std::unexpected(GitHubProblem::badToken());
    QNetworkRequest request = makeRequest(m_graphQLURL, *token);
    request.setRawHeader("Content-Type", "application/json");
    // Building the body as JSON escapes the quotes and line breaks of the query text.
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("query"), document}}).toJson(QJsonDocument::Compact);

    const Sent sent = co_await send(request, QByteArrayLiteral("POST"), body);
    if (!sent)
        co_return std::unexpected(sent.error());
    // GraphQL answers are never cached.
    if (const std::optional<GitHubProblem> problem = responseProblem(sent->response, sent->body, now()))
        co_return std::unexpected(*problem);
    // Success here concerns HTTP alone. GraphQL reports its own errors inside the body, which
    // readAll extracts and graphQLProblem turns into a problem.
    co_return *sent;
}

GitHubGraphQLError GitHubGraphQLError::read(const QJsonObject& element)
{
    GitHubGraphQLError error;
    error.type = optText(element, QLatin1StringView("type"));
    error.message = optText(element, QLatin1StringView("message"));
    const QJsonValue path = element.value(QLatin1StringView("path"));
    if (path.isArray()) {
        QStringList pieces;
        // A path mixes field names with list indexes, so ["nodes", 0, "title"] becomes the texts
        // "nodes", "0" and "title". Pieces of other types are left out, and a path that is not an
        // array stays unset.
        for (const QJsonValue& piece : path.toArray()) {
            if (piece.isString())
                pieces << piece.toString();
            else if (const std::optional<qint64> number = json::integer(piece))
                pieces << QString::number(*number);
        }
        error.path = pieces;
    }
    return error;
}

QList<GitHubGraphQLError> GitHubGraphQLError::readAll(const QJsonObject& envelope)
{
    QList<GitHubGraphQLError> errors;
    // A missing "errors" array reads as no errors, and elements that are not objects are skipped.
    for (const QJsonValue& element : optArray(envelope, QLatin1StringView("errors")).value_or(QJsonArray()))
        if (const std::optional<QJsonObject> object = optObject(element))
            errors << read(*object);
    return errors;
}

GitHubProblem GitHubClient::graphQLProblem(const QList<GitHubGraphQLError>& errors, const HTTPURLResponse* response,
                                           const QDateTime& now)
{
    // Several errors collapse into one problem, so the order of the checks is the precedence: rate
    // limit, single sign-on, missing rights, not found. With {NOT_FOUND, RATE_LIMITED} the result
    // is the rate limit. An empty list falls through to unreachable.
    auto hasType = [&](QLatin1StringView type) {
        return std::any_of(errors.begin(), errors.end(), [&](const GitHubGraphQLError& e) { return e.type == type; });
    };
    if (hasType(QLatin1StringView("RATE_LIMITED"))) {
        const std::optional<QDateTime> reset = response ? rateLimitReset(*response, now) : std::nullopt;
        return GitHubProblem::rateLimited(reset.value_or(now.addSecs(60)));
    }
    const bool saml = std::any_of(errors.begin(), errors.end(), [](const GitHubGraphQLError& e) {
        return e.message.value_or(QString()).contains(QLatin1String("SAML"), Qt::CaseInsensitive);
    });
    if (saml) {
        // The response may be null. The problem is then still ssoRequired, just without an address
        // to open.
        const std::optional<SSO> sso = response ? ssoRequirement(*response) : std::nullopt;
        return GitHubProblem::ssoRequired(sso && sso->kind == SSO::Kind::required ? sso->url : std::nullopt);
    }
    if (hasType(QLatin1StringView("INSUFFICIENT_SCOPES")) || hasType(QLatin1StringView("FORBIDDEN")))
        return GitHubProblem::forbidden();
    if (hasType(QLatin1StringView("NOT_FOUND")))
        return GitHubProblem::notFound();
    return GitHubProblem::unreachable();
}

std::optional<GitHubClient::SSO> GitHubClient::ssoRequirement(const HTTPURLResponse& response)
{
    const std::optional<QString> header = headerText(response, "X-GitHub-SSO");
    if (!header)
        return std::nullopt;
    // The first piece names the case and the rest are parameters: "required; url=X" gives required
    // with X, and "partial-results; organizations=1,2" gives partial. An unknown first word counts
    // as no requirement.
    const QList<QStringView> pieces = blankTrimmedPieces(*header, u';');
    if (pieces.isEmpty())
        return std::nullopt;
    // Only this word is compared without regard to case; "url=" must match exactly.
    const QString first = pieces.first().toString().toLower();
    if (first == u"required") {
        // The first "url=" piece decides. Without one the requirement still stands, with no
        // address.
        for (qsizetype i = 1; i < pieces.size(); ++i)
            if (pieces[i].startsWith(QLatin1String("url=")))
                return SSO{SSO::Kind::required, parseURL(pieces[i].sliced(4).toString())};
        return SSO{SSO::Kind::required, std::nullopt};
    }
    if (first == u"partial-results")
        return SSO{SSO::Kind::partial, std::nullopt};
    return std::nullopt;
}

bool GitHubClient::isRateLimitExhausted(const HTTPURLResponse& response)
{
    // The header is compared as text, so exactly "0" counts as exhausted.
    if (response.findHeader("X-RateLimit-Remaining") == QByteArray("0"))
        return true;
    // Retry-After is enough by itself, whatever the remaining count says, since GitHub also sends
    // it for its secondary limits.
    return response.findHeader("Retry-After").has_value();
}

std::optional<QDateTime> GitHubClient::rateLimitReset(const HTTPURLResponse& response, const QDateTime& now)
{
    // A relative wait takes precedence over the absolute reset: 30 received at 12:00:00 gives
    // 12:00:30. A value that does not parse as a decimal, such as an HTTP date, falls through to
    // the reset header.
    if (const std::optional<QString> retry = headerText(response, "Retry-After"))
        if (const std::optional<double> seconds = parseDecimal(*retry))
            return now.addMSecs(qint64(*seconds * 1000));
    // The reset header is used only when nothing remains, because GitHub sends it with ordinary
    // answers too. It holds seconds since the Unix epoch, hence the factor of 1000.
    if (response.findHeader("X-RateLimit-Remaining") == QByteArray("0"))
        if (const std::optional<QString> reset = headerText(response, "X-RateLimit-Reset"))
            if (const std::optional<double> epoch = parseDecimal(*reset))
                return QDateTime::fromMSecsSinceEpoch(qint64(*epoch * 1000), Qt::UTC);
    return std::nullopt;
}

std::optional<double> GitHubClient::pollInterval(const HTTPURLResponse& response)
{
    const std::optional<QString> header = headerText(response, "X-Poll-Interval");
    // A value that does not parse is treated like a missing header.
    return header ? parseDecimal(*header) : std::nullopt;
}

QHash<QString, QUrl> GitHubClient::parseLinks(const std::optional<QString>& header)
{
    QHash<QString, QUrl> links;
    if (!header)
        return links;
    // The links, split at the commas outside "<…>": a URL may hold commas of its own.
    QList<QStringView> pieces;
    const QStringView text(*header);
    qsizetype start = 0;
    bool inURL = false;
    // The loop runs one step past the last character so that the final link, which no comma
    // follows, is collected too. The end test comes first and keeps text[i] within bounds.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || (text[i] == u',' && !inURL)) {
            if (i > start)
                pieces << text.sliced(start, i - start);
            start = i + 1;
        } else if (text[i] == u'<') {
            inURL = true;
        } else if (text[i] == u'>') {
            inURL = false;
        }
    }
    for (QStringView piece : pieces) {
        const QList<QStringView> parts = blankTrimmedPieces(piece, u';');
        if (parts.isEmpty())
            continue;
        const QStringView target = parts.first();
        if (!target.startsWith(u'<') || !target.endsWith(u'>') || target.size() < 2)
            continue;
        const std::optional<QUrl> url = parseURL(target.sliced(1, target.size() - 2).toString());
        if (!url)
            continue;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            if (!parts[i].startsWith(QLatin1String("rel=")))
                continue;
            // One link may carry several names: rel="next last" loses its quotes and files the
            // same URL under both "next" and "last". When a name occurs again, the later link
            // replaces the earlier one.
            QStringView names = parts[i].sliced(4);
            while (names.startsWith(u'"'))
                names = names.sliced(1);
            while (names.endsWith(u'"'))
                names.chop(1);
            for (QStringView name : names.split(u' ', Qt::SkipEmptyParts))
                links.insert(name.toString(), *url);
        }
    }
    return links;
}

std::optional<qint64> GitHubClient::lastPage(const std::optional<QString>& header)
{
    // For a "last" link whose query is "per_page=50&page=7" the result is 7. A missing header,
    // link or page item gives none, as does a page that is not an integer.
    const QHash<QString, QUrl> links = parseLinks(header);
    const auto last = links.constFind(QStringLiteral("last"));
    if (last == links.cend())
        return std::nullopt;
    const QUrlQuery query(*last);
    // Whole names are compared, so "per_page" is not taken for "page". The first match decides.
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
        if (name == u"page")
            return parseInteger(value);
    return std::nullopt;
}

// --- token, identity, fetch -------------------------------------------------------------------

void GitHubClient::setToken(const std::optional<QString>& token, const std::optional<QSet<QString>>& scopes)
{
    // Setting the same token again keeps the cache and the learnt details; at most it supplies
    // scopes that were still unknown.
    if (token == m_token) {
        // Scopes the service already reported are never replaced by stored ones.
        if (scopes && !m_observedScopes)
            m_observedScopes = scopes;
        return;
    }
    // Requests already out end as badToken when they come back; the limiter is left alone.
    m_token = token;
    // Assigned even when none are given, since the scopes reported for the previous token say
    // nothing about this one.
    m_observedScopes = scopes;
    // From here on, everything learnt with the previous token goes, because another account may
    // see different data. State added to the client that depends on the token needs clearing here
    // as well.
    m_cache.clear();
    m_notificationsGap.reset();
    m_details = {};
    m_unresolvable.clear();
    m_detailsResume.reset();
    m_comparing.clear();
}

// Works on the token passed in and leaves m_token, the cache and the observed scopes alone, so a
// token can be checked before it is installed. It also goes straight to the transport, without
// taking a place at the limiter.
QCoro::Task<std::expected<GitHubIdentity, GitHubProblemError>> GitHubClient::fetchIdentity(QString token)
{
    // A token that would not go into a header as it is (a control character, a space, a
    // non-ASCII letter) is refused here rather than sent or mangled.
    if (!isSendableToken(token) || token.isEmpty())
        co_return std::unexpected(GitHubProblemError{GitHubProblem::badToken()});
    QNetworkRequest request = makeRequest(m_userURL, token);
    // An answer from a network cache would not show whether the token is accepted now.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    const std::shared_ptr<const HTTPTransport> transport = m_transport;
    const HTTPReply reply = co_await transport->data(request);
    if (!reply)
        co_return std::unexpected(GitHubProblemError{transportProblem(reply.error())});
    if (const std::optional<GitHubProblem> problem = responseProblem(reply->response, reply->body, now()))
        co_return std::unexpected(GitHubProblemError{*problem});
    std::optional<QString> login;
    try {
        // A wire error thrown while reading the body becomes unreachable below instead of leaving
        // the coroutine.
        login = text(rootObject(reply->body), QLatin1StringView("login"));
    } catch (const GitHubWireError&) {
        login.reset();
    }
    if (!login)
        co_return std::unexpected(GitHubProblemError{GitHubProblem::unreachable()});
    const GitHubTokenKind kind = githubTokenKind(token);
    // Passing true makes a successful answer without the scopes header mean an empty set, rather
    // than unknown, for the token kinds that report scopes.
    co_return GitHubIdentity{*login, GitHubAccess{kind, answeredScopes(reply->response, kind, true)}};
}

QCoro::Task<std::optional<QString>> GitHubClient::fetchCurrentLogin()
{
    if (!m_token)
        co_return std::nullopt;
    // Copied because setToken may replace m_token during the wait.
    const QString token = *m_token;
    const auto identity = co_await fetchIdentity(token);
    // A login that belongs to a token replaced in the meantime is dropped rather than returned for
    // the new one.
    if (!identity || m_token != token)
        co_return std::nullopt;
    co_return identity->login;
}

QCoro::Task<GitHubFetch> GitHubClient::fetch(GitHubSections sections, std::optional<QString> login, bool includeDetails)
{
    GitHubFetch result;
    if (!m_token) {
        // The five result fields hold different outcome types, so the lambda derives the type from
        // the field. Sections that were not asked for stay unset, which sets them apart from
        // failed ones.
        auto failed = [](auto& field) {
            using Outcome = typename std::remove_reference_t<decltype(field)>::value_type;
            field = Outcome::failure(GitHubProblem::badToken());
        };
        if (sections.contains(GitHubSection::pulls))
            failed(result.pulls);
        if (sections.contains(GitHubSection::activity))
            failed(result.activity);
        if (sections.contains(GitHubSection::repositories))
            failed(result.repositories);
        if (sections.contains(GitHubSection::projects))
            failed(result.projects);
        if (sections.contains(GitHubSection::notifications))
            failed(result.notifications);
        co_return result;
    }
    const QDateTime started = now();
    // Tasks start at once and run to their first wait, so the five reads queue at the limiter in
    // this order and then run side by side.
    std::optional<QCoro::Task<GitHubOutcome<GitHubPulls>>> pulls;
    // An optional left empty means the section was not asked for and its read is not started.
    std::optional<QCoro::Task<GitHubOutcome<GitHubActivity>>> activity;
    std::optional<QCoro::Task<GitHubOutcome<GitHubRepositories>>> repositories;
    std::optional<QCoro::Task<GitHubOutcome<GitHubProjects>>> projects;
    std::optional<QCoro::Task<GitHubOutcome<GitHubNotifications>>> notifications;
    if (sections.contains(GitHubSection::pulls))
        pulls.emplace(fetchPulls(started));
    if (sections.contains(GitHubSection::activity))
        activity.emplace(fetchActivity(login, includeDetails));
    if (sections.contains(GitHubSection::repositories))
        repositories.emplace(fetchRepositories());
    if (sections.contains(GitHubSection::projects))
        projects.emplace(fetchProjects());
    if (sections.contains(GitHubSection::notifications))
        notifications.emplace(fetchNotifications());
    // Awaiting one after the other does not serialise the reads, which are already running; it
    // only collects their outcomes. The whole fetch therefore lasts about as long as its slowest
    // section.
    if (pulls)
        result.pulls = co_await std::move(*pulls);
    if (activity)
        result.activity = co_await std::move(*activity);
    if (repositories)
        result.repositories = co_await std::move(*repositories);
    if (projects)
        result.projects = co_await std::move(*projects);
    if (notifications)
        result.notifications = co_await std::move(*notifications);

    // The token installed now, not the one the fetch began with.
    if (m_token)
        result.access = GitHubAccess{githubTokenKind(*m_token), m_observedScopes};
    // Done after the last wait, so the rows also receive details that reached m_details while the
    // sections were running. A failed activity has no rows to fill.
    if (result.activity && result.activity->result)
        m_details.annotateRows(result.activity->result->rows);
    co_return result;
}

} // namespace zarn
