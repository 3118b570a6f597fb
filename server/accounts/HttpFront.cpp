#include "HttpFront.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <sys/socket.h>

namespace accounts {

namespace {

// What the socket holds for us at most: a client sending faster than we read waits for TCP.
constexpr qint64 kReadChunk = 64 << 10;
// How long a connection closed after a refusal keeps draining what the client still sends, so that
// the client reads the answer before the connection resets.
constexpr std::chrono::milliseconds kLinger{2'000};

Reply plainError(int status, const QString& message)
{
    return {status,
        QJsonDocument(QJsonObject{{"code", status}, {"error_code", "bad_request"}, {"msg", message}})
            .toJson(QJsonDocument::Compact),
        "application/json", {}};
}

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (c <= ' ' || c >= 127 || QByteArrayView("()<>@,;:\\\"/[]?={}").contains(c))
            return false;
    return true;
}

QHostAddress plainAddress(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

} // namespace

std::optional<QByteArray> HttpRequest::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

QByteArray HttpFront::reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 417: return "Expectation Failed";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
    }
}

QByteArray HttpFront::serialize(const Reply& reply, bool close)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + ' '
        + reasonPhrase(reply.status) + "\r\n";
    if (reply.status != 204)
        bytes += "Content-Type: " + reply.contentType + "\r\nContent-Length: "
            + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        bytes += name + ": " + value + "\r\n";
    bytes += close ? "Connection: close\r\n\r\n" : "\r\n";
    if (reply.status != 204)
        bytes += reply.body;
    return bytes;
}

// One client connection: idle, then a request's head, its body, the handler's turn and the answer,
// each phase under its own deadline; then idle again, or closed.
class HttpFront::Connection final : public QObject {
public:
    Connection(HttpFront& front, QTcpSocket* socket, QHostAddress peer)
        : QObject(&front)
        , m_front(front)
        , m_socket(socket)
        , m_peer(std::move(peer))
    {
        m_socket->setParent(this);
        m_socket->setReadBufferSize(kReadChunk);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] { expire(); });
        connect(m_socket, &QTcpSocket::readyRead, this, [this] { readable(); });
        connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { written(); });
        connect(m_socket, &QTcpSocket::disconnected, this, [this] { finish(); });
        connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                finish();
        });
        idle();
    }

    ~Connection() override { m_front.release(m_peer); }

    // Answers at once and closes: the connection cap's refusal.
    void refuse(const Reply& reply) { respond(reply, true); }

private:
    enum class Phase { Idle, Head, Body, Handling, Writing, Closing, Done };

    void arm(std::chrono::milliseconds delay) { m_deadline.start(delay); }

    void idle()
    {
        m_phase = Phase::Idle;
        arm(m_front.m_limits.idleTimeout);
        if (!m_buffer.isEmpty() || m_socket->bytesAvailable() > 0)
            readable();
    }

    void readable()
    {
        if (m_phase == Phase::Closing) {
            m_socket->readAll(); // drained, never read
            return;
        }
        if (m_phase != Phase::Idle && m_phase != Phase::Head && m_phase != Phase::Body)
            return; // the next request waits in the socket until this one is answered
        m_buffer += m_socket->readAll();
        if (m_phase == Phase::Idle && !m_buffer.isEmpty()) {
            m_phase = Phase::Head;
            arm(m_front.m_limits.headTimeout);
        }
        if (m_phase == Phase::Head)
            readHead();
        if (m_phase == Phase::Body)
            readBody();
    }

    void readHead()
    {
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        const qint64 maxHead = m_front.m_limits.maxHead;
        if (end < 0) {
            if (m_buffer.size() > maxHead)
                respond(plainError(431, QStringLiteral("The request's headers are too large")), true);
            return;
        }
        if (end + 4 > maxHead) {
            respond(plainError(431, QStringLiteral("The request's headers are too large")), true);
            return;
        }
        const QByteArray head = m_buffer.left(end);
        m_buffer.remove(0, end + 4);
        if (!parseHead(head))
            return;
        m_phase = Phase::Body;
        arm(m_front.m_limits.bodyTimeout);
        // A client that asks first sends its body only once told to go on.
        if (m_bodyLength > m_buffer.size() && m_expectsContinue)
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    }

    // The request line and the headers; false when the request was refused (and answered).
    bool parseHead(const QByteArray& head)
    {
        const auto bad = [this](int status, const QString& message) {
            respond(plainError(status, message), true);
            return false;
        };
        const QList<QByteArray> lines = head.split('\n');
        QList<QByteArray> requestLine = lines.first().chopped(lines.first().endsWith('\r') ? 1 : 0).split(' ');
        if (requestLine.size() != 3 || !isToken(requestLine[0]) || !requestLine[1].startsWith('/'))
            return bad(400, QStringLiteral("Malformed request line"));
        if (requestLine[2] != "HTTP/1.1" && requestLine[2] != "HTTP/1.0")
            return bad(505, QStringLiteral("Only HTTP/1.1 is spoken here"));
        const QUrl url(QString::fromLatin1(requestLine[1]), QUrl::StrictMode);
        if (!url.isValid())
            return bad(400, QStringLiteral("Malformed request target"));

        m_request = HttpRequest();
        m_request.method = requestLine[0];
        m_request.path = url.path(QUrl::FullyDecoded);
        m_request.query = QUrlQuery(url);
        m_request.peer = m_peer;
        std::optional<qint64> length;
        bool close = requestLine[2] == "HTTP/1.0";
        m_expectsContinue = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].chopped(lines[i].endsWith('\r') ? 1 : 0);
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0 || !isToken(QByteArrayView(line).first(colon)))
                return bad(400, QStringLiteral("Malformed header"));
            const QByteArray name = line.left(colon);
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
                bool ok = value.size() <= 18 && !value.isEmpty();
                for (const char c : value)
                    ok = ok && c >= '0' && c <= '9';
                const qint64 parsed = ok ? value.toLongLong() : -1;
                if (!ok || (length && *length != parsed))
                    return bad(400, QStringLiteral("Malformed Content-Length"));
                length = parsed;
            } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
                return bad(411, QStringLiteral("A Content-Length is required"));
            } else if (name.compare("Connection", Qt::CaseInsensitive) == 0) {
                const QByteArray lowered = value.toLower();
                if (lowered.contains("close"))
                    close = true;
                else if (lowered.contains("keep-alive"))
                    close = false;
            } else if (name.compare("Expect", Qt::CaseInsensitive) == 0) {
                if (value.compare("100-continue", Qt::CaseInsensitive) != 0)
                    return bad(417, QStringLiteral("Unsupported expectation"));
                m_expectsContinue = true;
            }
            m_request.headers.append({name, value});
        }
        m_close = close;
        m_bodyLength = length.value_or(0);
        if (m_bodyLength > m_front.m_limits.maxBody)
            return bad(413,
                QStringLiteral("The body is larger than the %1 bytes accepted")
                    .arg(m_front.m_limits.maxBody));
        return true;
    }

    void readBody()
    {
        if (m_buffer.size() < m_bodyLength)
            return;
        m_request.body = m_buffer.left(m_bodyLength);
        m_buffer.remove(0, m_bodyLength);
        m_phase = Phase::Handling;
        m_deadline.stop();
        const QPointer<Connection> self(this);
        m_front.m_handler(std::move(m_request), [self](Reply reply) {
            if (self && self->m_phase == Phase::Handling)
                self->respond(reply, self->m_close);
        });
    }

    void respond(const Reply& reply, bool close)
    {
        m_close = close;
        m_phase = Phase::Writing;
        arm(m_front.m_limits.bodyTimeout);
        m_socket->write(serialize(reply, close));
    }

    void written()
    {
        if (m_phase != Phase::Writing || m_socket->bytesToWrite() > 0)
            return;
        if (!m_close) {
            idle();
            return;
        }
        // Closing: what the client still sends is read and dropped for a while, so that it gets to
        // read the answer instead of a reset.
        m_phase = Phase::Closing;
        m_buffer.clear();
        ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
        arm(kLinger);
        m_socket->readAll();
    }

    void expire()
    {
        switch (m_phase) {
        case Phase::Head:
        case Phase::Body:
            respond(plainError(408, QStringLiteral("The request took too long to arrive")), true);
            // A client that reads nothing either is dropped with the next deadline.
            return;
        case Phase::Handling:
            return;
        default:
            m_socket->abort();
            finish();
        }
    }

    void finish()
    {
        if (m_phase == Phase::Done)
            return;
        m_phase = Phase::Done;
        m_deadline.stop();
        deleteLater();
    }

    HttpFront& m_front;
    QTcpSocket* m_socket;
    QHostAddress m_peer;
    QTimer m_deadline;
    Phase m_phase = Phase::Idle;
    QByteArray m_buffer;
    HttpRequest m_request;
    qint64 m_bodyLength = 0;
    bool m_close = false;
    bool m_expectsContinue = false;
};

HttpFront::HttpFront(HttpLimits limits, Handler handler, QObject* parent)
    : QObject(parent)
    , m_limits(limits)
    , m_handler(std::move(handler))
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    connect(m_server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        restAccepting();
    });
}

HttpFront::~HttpFront()
{
    // The connections go first: each gives its address back as it goes.
    const auto connections = findChildren<Connection*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(connections);
}

quint16 HttpFront::listen(const QHostAddress& address, quint16 port)
{
    return m_server->listen(address, port) ? m_server->serverPort() : 0;
}

void HttpFront::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (m_open >= m_limits.maxConnections) {
            // Each connection holds a descriptor, and the descriptors left belong to the
            // connections already open and to the database: refused and closed at once, without
            // waiting for the client to read or to go.
            const QByteArray refusal = serialize(
                plainError(503, QStringLiteral("The server is at its connection limit")), true);
            const int descriptor = int(socket->socketDescriptor());
            ::send(descriptor, refusal.constData(), size_t(refusal.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
            // What the client sent already is read, or closing would reset the connection before
            // the client reads the refusal.
            char sink[4096];
            while (::recv(descriptor, sink, sizeof sink, MSG_DONTWAIT) > 0) {
            }
            ::shutdown(descriptor, SHUT_WR);
            socket->abort();
            delete socket;
            continue;
        }
        ++m_open;
        const QHostAddress peer = plainAddress(socket->peerAddress());
        const int open = ++m_perAddress[peer];
        auto* connection = new Connection(*this, socket, peer);
        if (open > m_limits.connectionsPerAddress)
            connection->refuse(plainError(429,
                QStringLiteral("Too many connections from this address (%1 at most)")
                    .arg(m_limits.connectionsPerAddress)));
    }
}

void HttpFront::restAccepting()
{
    if (std::exchange(m_resting, true))
        return;
    qWarning().noquote() << "zarnplus-accounts: no descriptor is left for new connections;"
                         << m_open << "are open";
    m_server->pauseAccepting();
    constexpr std::chrono::milliseconds kRest{200};
    QTimer::singleShot(kRest, this, [this] {
        m_resting = false;
        m_server->resumeAccepting();
    });
}

void HttpFront::release(const QHostAddress& peer)
{
    --m_open;
    const auto found = m_perAddress.find(peer);
    if (found != m_perAddress.end() && --found.value() <= 0)
        m_perAddress.erase(found);
}

} // namespace accounts
