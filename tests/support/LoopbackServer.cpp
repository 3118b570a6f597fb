/*
 * Answers HTTP requests on the loopback address from replies a test has set, and records what was
 * asked. No routes are registered, so every request reaches respond, which records it, picks a
 * reply and acts on its kind. Answers are written at once, while the other kinds put the responder
 * into one of two stores: m_waiting, which release empties from the front, and m_held, which is
 * kept until the server goes. Recording comes before the choice, so unanswered and 404 requests
 * are counted too.
 */
#include "support/LoopbackServer.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

namespace zarn::test {

LoopbackServer::LoopbackServer() : m_server(std::make_unique<QHttpServer>())
{
    m_server->setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        respond(request, std::move(responder));
    });
    // The system picks the port; listen gives 0 when it fails, which is what isListening tests.
    m_port = m_server->listen(QHostAddress::LocalHost);
}

LoopbackServer::~LoopbackServer()
{
    // The stored responders answer on the server's connections, so they go before the server does.
    m_waiting.clear();
    m_held.clear();
    m_server.reset();
}

QUrl LoopbackServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void LoopbackServer::script(const QString& path, Reply reply)
{
    m_replies.insert(path, std::move(reply));
}

qsizetype LoopbackServer::requestCount(const QString& path) const
{
    // Only the path is compared: a request for /v1/search?q=a counts towards /v1/search.
    return std::count_if(m_requests.begin(), m_requests.end(), [&path](const QUrl& url) { return url.path() == path; });
}

quint16 LoopbackServer::closedPort()
{
    // Listening without naming a port makes the system choose a free one, which closing the probe
    // gives up again. A result of 0 means that the probe could not listen.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

std::optional<QByteArray> LoopbackServer::Request::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

void LoopbackServer::enqueue(const QString& path, Reply reply)
{
    m_queued[path].push_back(std::move(reply));
}

void LoopbackServer::scriptOperation(const QString& path, const QString& operation, Reply reply)
{
    m_operations[path].insert(operation, std::move(reply));
}

bool LoopbackServer::release(const Reply& reply)
{
    if (m_waiting.empty())
        return false;
    // Taken out of the queue before it is answered, so each held request is answered once. The
    // reply given here is the one sent; the body and status scripted with the Held kind are not
    // used.
    std::unique_ptr<QHttpServerResponder> responder = std::move(m_waiting.front());
    m_waiting.pop_front();
    write(reply, std::move(*responder));
    return true;
}

namespace {

QString documentOf(const QByteArray& body)
{
    // A body that is not a JSON object, or has no string under "query", gives an empty string.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() ? document.object().value(u"query").toString() : QString();
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    using M = QHttpServerRequest::Method;
    switch (method) {
    case M::Get: return "GET";
    case M::Put: return "PUT";
    case M::Delete: return "DELETE";
    case M::Post: return "POST";
    case M::Head: return "HEAD";
    case M::Options: return "OPTIONS";
    case M::Patch: return "PATCH";
    default: return "OTHER";
    }
}

QString operationOf(const QString& document)
{
    // "query Search($q: String)" gives "Search"; an anonymous query, a mutation or an empty
    // document gives an empty name.
    static const QRegularExpression name(QStringLiteral(R"(^\s*query\s+(\w+))"));
    return name.match(document).captured(1);
}

} // namespace

QStringList LoopbackServer::documents() const
{
    QStringList documents;
    for (const Request& request : m_received)
        if (request.method == "POST")
            if (const QString document = documentOf(request.body); !document.isEmpty())
                documents << document;
    return documents;
}

void LoopbackServer::write(const Reply& reply, QHttpServerResponder&& responder)
{
    QHttpServerResponse response(reply.contentType, reply.body, QHttpServerResponder::StatusCode(reply.status));
    for (const auto& [name, value] : reply.headers)
        response.addHeader(name, value);
    response.write(std::move(responder));
}

void LoopbackServer::respond(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    const QUrl url = request.url();
    m_requests.append(url);
    m_received.append({methodName(request.method()), url, request.headers(), request.body()});

    std::optional<Reply> chosen;
    // Queued replies come first, then the operation's, then the path's own. With two replies
    // queued and one scripted, the third request gets the scripted one: an emptied queue stays in
    // the hash but no longer matches.
    if (auto queue = m_queued.find(url.path()); queue != m_queued.end() && !queue->empty()) {
        chosen = std::move(queue->front());
        queue->pop_front();
    } else if (const auto operations = m_operations.constFind(url.path()); operations != m_operations.cend()) {
        // An operation without a reply of its own leaves `chosen` empty and falls through to the
        // path's reply.
        const QString operation = operationOf(documentOf(request.body()));
        if (const auto found = operations->constFind(operation); found != operations->cend())
            chosen = *found;
    }
    if (!chosen) {
        const auto found = m_replies.constFind(url.path());
        if (found == m_replies.cend()) {
            responder.write(QByteArray("no such path"), "text/plain", QHttpServerResponder::StatusCode::NotFound);
            return;
        }
        chosen = *found;
    }
    const Reply& reply = *chosen;
    switch (reply.kind) {
    case Reply::Kind::Answer:
        write(reply, std::move(responder));
        return;
    case Reply::Kind::CutShort: {
        QTcpSocket* socket = responder.socket();
        // Written by hand to announce more than is sent: a body of 11 bytes gives Content-Length
        // 11 and 5 bytes of content. The status is 200 here whatever the reply says, and its
        // further headers are left out.
        const QByteArray head = QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: ") + reply.contentType
            + QByteArrayLiteral("\r\nContent-Length: ") + QByteArray::number(reply.body.size()) + QByteArrayLiteral("\r\n\r\n");
        socket->write(head + reply.body.left(reply.body.size() / 2));
        socket->flush();
        socket->disconnectFromHost();
        m_held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
        return;
    }
    case Reply::Kind::Silent:
        m_held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
        return;
    case Reply::Kind::Held:
        m_waiting.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
        return;
    }
}

} // namespace zarn::test
