#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

class QHttpServer;
class QHttpServerResponder;

namespace zarn::test {

// An HTTP server on 127.0.0.1 for the tests of web-backed clients, started by the test and stopped
// with the object. Each path answers what the test scripted for it: a status and a body, a body
// cut short by a dropped connection, or silence (the connection stays open and nothing comes, so
// the client's time-out decides). Unscripted paths answer 404. Every request is recorded.
//     LoopbackServer server;
//     server.answer("/v1/search", 200, R"({"results": []})");
//     client.search(server.url("/v1/search"));
class LoopbackServer {
public:
    struct Reply {
        enum class Kind { Answer, CutShort, Silent };
        Kind kind = Kind::Answer;
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
    };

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

    // The URLs requested so far, oldest first, query included.
    const QList<QUrl>& requests() const { return m_requests; }
    qsizetype requestCount(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

    // A port of 127.0.0.1 that nothing listens on: a client connecting there is refused.
    static quint16 closedPort();

private:
    void respond(const QUrl& url, QHttpServerResponder&& responder);

    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    QHash<QString, Reply> m_replies;
    QList<QUrl> m_requests;
    // Responders of silent paths, held so that their connections stay open.
    std::vector<std::unique_ptr<QHttpServerResponder>> m_held;
};

} // namespace zarn::test
