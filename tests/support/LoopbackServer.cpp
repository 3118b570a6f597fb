#include "support/LoopbackServer.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>

namespace zarn::test {

LoopbackServer::LoopbackServer() : m_server(std::make_unique<QHttpServer>())
{
    m_server->setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        respond(request.url(), std::move(responder));
    });
    m_port = m_server->listen(QHostAddress::LocalHost);
}

LoopbackServer::~LoopbackServer()
{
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
    return std::count_if(m_requests.begin(), m_requests.end(), [&path](const QUrl& url) { return url.path() == path; });
}

quint16 LoopbackServer::closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LoopbackServer::respond(const QUrl& url, QHttpServerResponder&& responder)
{
    m_requests.append(url);
    const auto found = m_replies.constFind(url.path());
    if (found == m_replies.cend()) {
        responder.write(QByteArray("no such path"), "text/plain", QHttpServerResponder::StatusCode::NotFound);
        return;
    }
    const Reply& reply = *found;
    switch (reply.kind) {
    case Reply::Kind::Answer:
        responder.write(reply.body, reply.contentType, QHttpServerResponder::StatusCode(reply.status));
        return;
    case Reply::Kind::CutShort: {
        QTcpSocket* socket = responder.socket();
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
    }
}

} // namespace zarn::test
