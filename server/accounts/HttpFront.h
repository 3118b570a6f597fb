#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QTcpServer;

namespace accounts {

// One request, read whole and within the limits.
struct HttpRequest {
    QByteArray method;
    // The path, percent-decoded ("/rest/v1/devices").
    QString path;
    QUrlQuery query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The client's address, an IPv4 address for a client that came through an IPv6 socket.
    QHostAddress peer;

    // The first header of that name, compared without letter case.
    std::optional<QByteArray> header(QByteArrayView name) const;
};

// An answer before it is written.
struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<std::pair<QByteArray, QByteArray>> headers;
};

// What one connection may cost the server.
struct HttpLimits {
    // The largest body accepted; a request announcing more is answered 413 before its body is read.
    qint64 maxBody = 1 << 20;
    // The request line and headers together.
    qint64 maxHead = 16 << 10;
    // A connection with no request started is closed after this long.
    std::chrono::milliseconds idleTimeout{30'000};
    // From a request's first byte to the end of its headers.
    std::chrono::milliseconds headTimeout{10'000};
    // From the end of the headers to the end of the body; also the time a client has to read the
    // answer.
    std::chrono::milliseconds bodyTimeout{30'000};
    // Open connections from one address; more are answered 429 and closed.
    int connectionsPerAddress = 32;
    // Open connections in all. It must stay below the descriptors the process may open, with room
    // for the database connections: more are closed at once.
    int maxConnections = 1000;
};

// The server's HTTP/1.1 side: accepts connections, reads each request within the limits, hands it
// to the handler and writes the answer the handler gives back, on the thread the front lives on.
// One request at a time per connection: the next is read only once the answer is written.
class HttpFront final : public QObject {
    Q_OBJECT
public:
    // Answers the request; called at most once, on the front's thread. A connection that closed
    // meanwhile drops the answer.
    using Respond = std::function<void(Reply)>;
    using Handler = std::function<void(HttpRequest, Respond)>;

    HttpFront(HttpLimits limits, Handler handler, QObject* parent = nullptr);
    ~HttpFront() override;

    // The port listened on (a free one for 0), or 0 when it could not listen.
    quint16 listen(const QHostAddress& address, quint16 port);
    const HttpLimits& limits() const { return m_limits; }

    // The status line's text of a status ("Payload Too Large").
    static QByteArray reasonPhrase(int status);
    // An answer's bytes, with the given connection header.
    static QByteArray serialize(const Reply& reply, bool close);

private:
    class Connection;
    void accept();
    void release(const QHostAddress& peer);
    // The listening socket could not accept (no descriptor was left): it rests a moment instead of
    // being woken again at once for the connection that waits.
    void restAccepting();

    HttpLimits m_limits;
    Handler m_handler;
    QTcpServer* m_server = nullptr;
    QHash<QHostAddress, int> m_perAddress;
    int m_open = 0;
    bool m_resting = false;
};

} // namespace accounts
