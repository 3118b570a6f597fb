#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <optional>
#include <memory>
#include <utility>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

namespace zarn::test {

// An HTTP server on 127.0.0.1 for the tests of web-backed clients, started by the test and stopped
// with the object. Each path answers what the test scripted for it: a status and a body, a body
// cut short by a dropped connection, or silence (the connection stays open and nothing comes, so
// the client's time-out decides), or held until the test releases it. A path can also answer a
// queue of replies in turn, and POSTs of GraphQL documents answer by their operation name. Unscripted
// paths answer 404. Every request is recorded with its method, headers and body.
//     LoopbackServer server;
//     server.answer("/v1/search", 200, R"({"results": []})");
//     client.search(server.url("/v1/search"));
class LoopbackServer {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    struct Reply {
        // Held: taken and answered only when the test releases it.
        enum class Kind { Answer, CutShort, Silent, Held };
        Kind kind = Kind::Answer;
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        // Further headers, in this order.
        Headers headers;
    };
    struct Request {
        QByteArray method;
        QUrl url;
        Headers headers; // as received, in order
        QByteArray body;

        // The first header of that name, compared without letter case; none when absent.
        std::optional<QByteArray> header(QByteArrayView name) const;
    };
    static Reply reply(int status, const QByteArray& body, Headers headers = {})
    {
        return {Reply::Kind::Answer, status, body, "application/json", std::move(headers)};
    }

    // Listens on a free port of 127.0.0.1; `isListening()` says whether it could.
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // http://127.0.0.1:<port><path>
    QUrl url(const QString& path = QString()) const;

    // What every later request to the path gets, until scripted again.
    void script(const QString& path, Reply reply);
    void answer(const QString& path, int status, const QByteArray& body) { script(path, {Reply::Kind::Answer, status, body}); }
    // The headers announce the whole body, half of it is sent, then the connection closes.
    void cutShort(const QString& path, const QByteArray& body) { script(path, {Reply::Kind::CutShort, 200, body}); }
    // The request is taken and never answered.
    void stayQuiet(const QString& path) { script(path, {Reply::Kind::Silent, 0, {}}); }

    // What the path answers next, before what `script` set; queued replies are used once each.
    void enqueue(const QString& path, Reply reply);
    // What POSTs to the path whose body is a GraphQL document ({"query": "query <name> …"}) of that
    // operation answer, until scripted again.
    void scriptOperation(const QString& path, const QString& operation, Reply reply);

    // Held requests waiting for `release`, oldest first.
    qsizetype heldCount() const { return qsizetype(m_waiting.size()); }
    // Answers the oldest held request with the reply; false when none is held.
    bool release(const Reply& reply);

    // The URLs requested so far, oldest first, query included.
    const QList<QUrl>& requests() const { return m_requests; }
    // The same requests in full.
    const QList<Request>& received() const { return m_received; }
    // The GraphQL documents posted so far, oldest first.
    QStringList documents() const;
    qsizetype requestCount(const QString& path) const;
    void clearRequests()
    {
        m_requests.clear();
        m_received.clear();
    }

    // A port of 127.0.0.1 that nothing listens on: a client connecting there is refused.
    static quint16 closedPort();

private:
    void respond(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    static void write(const Reply& reply, QHttpServerResponder&& responder);

    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    QHash<QString, Reply> m_replies;
    QHash<QString, std::deque<Reply>> m_queued;
    QHash<QString, QHash<QString, Reply>> m_operations;
    QList<QUrl> m_requests;
    QList<Request> m_received;
    std::deque<std::unique_ptr<QHttpServerResponder>> m_waiting;
    // Responders of silent paths, held so that their connections stay open.
    std::vector<std::unique_ptr<QHttpServerResponder>> m_held;
};

} // namespace zarn::test
