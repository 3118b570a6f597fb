// The HTTP transport against a real server on 127.0.0.1: answers of every status, failures mapped to
// the codes the clients classify, time-outs on the fake clock, and the one shared session.
#include "home/HTTPTransport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHttpServer>
#include <QProcess>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>

#include <zlib.h>

using namespace zarn;

namespace {

struct DecodingError {};

// The test's own executable, run again with this variable, checks the shared session's life.
constexpr char kSessionLifeProbe[] = "ZARN_TRANSPORT_SESSION_LIFE_PROBE";
enum class SessionLife { EndedWithTheApplication, OutlivedTheApplication, GoneTooSoon };
// The same for the first HTTPS request of a process, which finds TLS not yet set up.
constexpr char kTlsSetUpProbe[] = "ZARN_TRANSPORT_TLS_SET_UP_PROBE";
enum class TlsSetUp { Aside = 0, OnTheCallersThread, RequestNeverSent, SetUpBefore, NoServer };

// Whether OpenSSL is mapped into this process.
bool tlsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libssl.so");
}

// The text as a gzip member: its header, the deflate stream that qCompress wraps, its CRC and size.
QByteArray gzipped(const QByteArray& text)
{
    const QByteArray wrapped = qCompress(text, 9).mid(4); // zlib: 2 bytes of header, 4 of checksum
    QByteArray member("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    member += wrapped.mid(2, wrapped.size() - 6);
    const auto little = [&member](quint32 value) {
        for (int i = 0; i < 4; ++i)
            member += char((value >> (8 * i)) & 0xff);
    };
    little(quint32(crc32(0, reinterpret_cast<const Bytef*>(text.constData()), uInt(text.size()))));
    little(quint32(text.size()));
    return member;
}

} // namespace

class TransportTest : public QObject {
    Q_OBJECT
private:
    QHttpServer server;
    quint16 port = 0;

    QNetworkRequest request(const QString& path) const
    {
        return QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
    }

    // This test's own executable run again with `variable` set, for a check that needs a process of
    // its own: its exit code, or -1 when it crashed or did not end within 30 s.
    static int probeExitCode(const char* variable)
    {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(variable), QStringLiteral("1"));
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::ForwardedChannels);
        probe.start(QCoreApplication::applicationFilePath(), {});
        if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit)
            return -1;
        return probe.exitCode();
    }

    static HTTPReply fetch(const URLSessionTransport& transport, const QNetworkRequest& request,
                           CancelToken cancel = {})
    {
        return QCoro::waitFor(transport.data(request, cancel));
    }

private slots:
    void initTestCase()
    {
        server.route("/ok", [] {
            QHttpServerResponse response("fine");
            response.setHeader("X-Answer", "42");
            return response;
        });
        server.route("/missing", [] {
            return QHttpServerResponse("no such thing", QHttpServerResponder::StatusCode::NotFound);
        });
        server.route("/broken", [] {
            return QHttpServerResponse("it broke", QHttpServerResponder::StatusCode::InternalServerError);
        });
        server.route("/to-file", [] {
            QHttpServerResponse response(QHttpServerResponder::StatusCode::Found);
            response.setHeader("Location", "file:///etc/hostname");
            return response;
        });
        server.route("/to-ok", [this] {
            QHttpServerResponse response(QHttpServerResponder::StatusCode::Found);
            response.setHeader("Location", QStringLiteral("http://127.0.0.1:%1/ok").arg(port).toUtf8());
            return response;
        });
        server.route("/set-cookie", [] {
            QHttpServerResponse response("cookie");
            response.setHeader("Set-Cookie", "session=abc; Path=/");
            return response;
        });
        server.route("/echo-cookie", [](const QHttpServerRequest& request) {
            return QHttpServerResponse(request.value("Cookie"));
        });
        port = server.listen(QHostAddress::LocalHost);
        QVERIFY(port != 0);
    }

    // HTTP statuses are answers: the body comes back with its status, whatever it is.
    void statusesComeBackWithTheirBodies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200") << "/ok" << 200 << QByteArray("fine");
        QTest::newRow("404") << "/missing" << 404 << QByteArray("no such thing");
        QTest::newRow("500") << "/broken" << 500 << QByteArray("it broke");
        QTest::newRow("redirect within HTTP") << "/to-ok" << 200 << QByteArray("fine");
    }
    void statusesComeBackWithTheirBodies()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const HTTPReply reply = fetch(URLSessionTransport(), request(path));
        QVERIFY2(reply, qPrintable(reply ? QString() : reply.error().description));
        QCOMPARE(reply->response.statusCode, status);
        QCOMPARE(reply->body, body);
        if (status == 200) {
            QCOMPARE(reply->response.header("x-answer"), QByteArray("42"));
            QCOMPARE(reply->response.url, request("/ok").url());
        }
    }

    void aNonHTTPAnswerIsABadServerResponse_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("redirect to a file") << request("/to-file").url();
        QTest::newRow("a file") << QUrl::fromLocalFile(QFINDTESTDATA("tst_transport.cpp"));
        QTest::newRow("a data URL") << QUrl(QStringLiteral("data:text/plain,hello"));
    }
    void aNonHTTPAnswerIsABadServerResponse()
    {
        QFETCH(QUrl, url);
        const HTTPReply reply = fetch(URLSessionTransport(), QNetworkRequest(url));
        QVERIFY(!reply);
        QCOMPARE(reply.error().code, int(URLError::BadServerResponse));
        QVERIFY(!URLSessionTransport::isOfflineError(reply.error()));
    }

    void aClosedPortIsOffline()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 closed = probe.serverPort();
        probe.close();
        const HTTPReply reply = fetch(URLSessionTransport(),
                                      QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed))));
        QVERIFY(!reply);
        QCOMPARE(reply.error().code, int(URLError::CannotConnectToHost));
        QVERIFY(URLSessionTransport::isOfflineError(reply.error()));
    }

    // A server that accepts and never answers: the wait for data ends at the session's time-out,
    // counted on the fake clock, and a time-out counts as offline.
    void aSilentServerTimesOut()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        ManualClock clock;
        const URLSessionTransport transport(URLSessionTransport::makeSession(2s, &clock));
        QCOMPARE(transport.session()->resourceTimeout(), Duration(4s));
        auto task = transport.data(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()))));
        QTRY_VERIFY(silent.hasPendingConnections());
        std::unique_ptr<QTcpSocket> connection(silent.nextPendingConnection());
        QTRY_VERIFY(connection->bytesAvailable() > 0); // the request arrived; no answer follows
        clock.advance(2s - 1ms);
        QCoreApplication::processEvents(); // nothing but the clock may end the request
        QCOMPARE(clock.pendingCount(), 2);
        clock.advance(1ms);
        const HTTPReply reply = QCoro::waitFor(std::move(task));
        QVERIFY(!reply);
        QCOMPARE(reply.error().code, int(URLError::TimedOut));
        QVERIFY(URLSessionTransport::isOfflineError(reply.error()));
        QCOMPARE(clock.pendingCount(), 0);
    }

    // The headers arrive, then the connection drops halfway through the body: a cut answer is a
    // lost connection, not a success with half a body, whatever its encoding. Qt unpacked the
    // compressed ones itself and finished them as shorter answers, read as no answer at all; a
    // whole compressed answer reads as its text.
    void aCutBodyIsALostConnection_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("chunked");
        QTest::newRow("plain, cut") << QByteArray() << false << false;
        QTest::newRow("gzip, cut") << QByteArray("gzip") << false << false;
        QTest::newRow("gzip, chunks cut") << QByteArray("gzip") << false << true;
        QTest::newRow("deflate, cut") << QByteArray("deflate") << false << false;
        QTest::newRow("gzip, whole") << QByteArray("gzip") << true << false;
        QTest::newRow("deflate, whole") << QByteArray("deflate") << true << false;
    }
    void aCutBodyIsALostConnection()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(bool, whole);
        QFETCH(bool, chunked);
        QByteArray text = "[";
        for (int i = 0; i < 2000; ++i)
            text += "{\"id\":" + QByteArray::number(i) + ",\"name\":\"dépôt " + QByteArray::number(i * 7919) + "\"},";
        text += "{}]";
        const QByteArray body = encoding == "gzip" ? gzipped(text) : encoding == "deflate" ? qCompress(text).mid(4) : text;
        const QByteArray sent = whole ? body : body.left(body.size() / 2);
        QTcpServer cutting;
        QVERIFY(cutting.listen(QHostAddress::LocalHost));
        QByteArray asked;
        connect(&cutting, &QTcpServer::newConnection, &cutting, [&] {
            QTcpSocket* socket = cutting.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                asked += socket->readAll();
                QByteArray head = "HTTP/1.1 200 OK\r\n";
                if (!encoding.isEmpty())
                    head += "Content-Encoding: " + encoding + "\r\n";
                head += chunked ? QByteArray("Transfer-Encoding: chunked\r\n\r\n") + QByteArray::number(body.size(), 16) + "\r\n"
                                : "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
                socket->write(head + sent);
                if (whole && chunked)
                    socket->write("\r\n0\r\n\r\n");
                socket->flush();
                socket->disconnectFromHost();
            });
        });
        const HTTPReply reply = fetch(
            URLSessionTransport(),
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(cutting.serverPort()))));
        QVERIFY(asked.contains("Accept-Encoding: gzip, deflate"));
        if (whole) {
            QVERIFY2(reply, qPrintable(reply ? QString() : reply.error().description));
            QCOMPARE(reply->body, text);
            return;
        }
        QVERIFY(!reply);
        QCOMPARE(reply.error().code, int(URLError::NetworkConnectionLost));
        QVERIFY(URLSessionTransport::isOfflineError(reply.error()));
    }

    // A compressed answer that does not unpack is the server's fault, and one that unpacks past
    // the cap is refused as any answer past it.
    void aCompressedAnswerMustUnpackWithinTheCap_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("code");
        QTest::newRow("not gzip") << QByteArray("certainly not compressed") << int(URLError::BadServerResponse);
        QTest::newRow("past the cap once unpacked") << gzipped(QByteArray(200000, 'a')) << int(URLError::BadServerResponse);
    }
    void aCompressedAnswerMustUnpackWithinTheCap()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, code);
        QHttpServer packed;
        packed.route("/", [body] {
            QHttpServerResponse response(body);
            response.setHeader("Content-Encoding", "gzip");
            return response;
        });
        const quint16 at = packed.listen(QHostAddress::LocalHost);
        QVERIFY(at != 0);
        const HTTPReply reply = fetch(URLSessionTransport(URLSessionTransport::shared(), 65536),
                                      QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(at))));
        QVERIFY(!reply);
        QCOMPARE(reply.error().code, code);
    }

    // Answers past the client's cap are aborted as their bytes arrive and fail as a bad server
    // response. An endless answer used to be held whole, for as long as data kept coming.
    void anAnswerPastTheCapIsABadServerResponse_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("bodyBytes"); // -1: endless
        QTest::addColumn<bool>("taken");
        QTest::newRow("at the cap") << QByteArray("Content-Length: 65536\r\n") << 65536 << true;
        QTest::newRow("past the cap") << QByteArray("Content-Length: 65537\r\n") << 65537 << false;
        QTest::newRow("announced past the cap") << QByteArray("Content-Length: 900000000\r\n") << 10 << false;
        QTest::newRow("unannounced, past the cap") << QByteArray("Connection: close\r\n") << 200000 << false;
        QTest::newRow("endless") << QByteArray("Connection: close\r\n") << -1 << false;
    }
    void anAnswerPastTheCapIsABadServerResponse()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, bodyBytes);
        QFETCH(bool, taken);
        qint64 sent = 0;
        QTcpServer streaming;
        QVERIFY(streaming.listen(QHostAddress::LocalHost));
        connect(&streaming, &QTcpServer::newConnection, &streaming, [&] {
            QTcpSocket* socket = streaming.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\n" + head + "\r\n");
                const QByteArray chunk(16384, 'x');
                // Keeps writing as the client reads, until the client goes (or the body is whole).
                auto more = [&, socket, chunk] {
                    while (socket->bytesToWrite() < 4 * chunk.size() && (bodyBytes < 0 || sent < bodyBytes)) {
                        const qint64 part = bodyBytes < 0 ? chunk.size() : std::min<qint64>(chunk.size(), bodyBytes - sent);
                        socket->write(chunk.left(part));
                        sent += part;
                    }
                    if (bodyBytes >= 0 && sent >= bodyBytes)
                        socket->disconnectFromHost();
                };
                connect(socket, &QTcpSocket::bytesWritten, socket, more);
                more();
            });
        });
        ManualClock clock; // no time-out ends it
        const URLSessionTransport transport(URLSessionTransport::makeSession(15s, &clock), 65536);
        std::optional<HTTPReply> reply;
        auto task = transport.data(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(streaming.serverPort()))))
                        .then([&](HTTPReply answer) { reply = std::move(answer); });
        QTRY_VERIFY_WITH_TIMEOUT(reply.has_value(), 20000);
        if (taken) {
            QVERIFY2(*reply, qPrintable(*reply ? QString() : reply->error().description));
            QCOMPARE(reply->value().body.size(), bodyBytes);
        } else {
            QVERIFY(!*reply);
            QCOMPARE(reply->error().code, int(URLError::BadServerResponse));
            QVERIFY(!URLSessionTransport::isOfflineError(reply->error()));
        }
    }

    void cancellingIsNotOffline()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        CancelSource cancel;
        auto task = URLSessionTransport().data(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()))),
            cancel.token());
        QTRY_VERIFY(silent.hasPendingConnections());
        cancel.cancel();
        const HTTPReply reply = QCoro::waitFor(std::move(task));
        QVERIFY(!reply);
        QCOMPARE(reply.error().code, int(URLError::Cancelled));
        QVERIFY(!URLSessionTransport::isOfflineError(reply.error()));
    }

    void cookiesAreNeitherKeptNorSent()
    {
        const URLSessionTransport transport;
        QVERIFY(fetch(transport, request("/set-cookie")));
        const HTTPReply echo = fetch(transport, request("/echo-cookie"));
        QVERIFY(echo);
        QCOMPARE(echo->body, QByteArray());
    }

    void oneSharedSession()
    {
        const URLSessionTransport github, weather;
        QVERIFY(github.session() == weather.session());
        QVERIFY(URLSessionTransport::shared() == URLSessionTransport::shared());
        QCOMPARE(github.session()->requestTimeout(), Duration(15s));
        QCOMPARE(github.session()->resourceTimeout(), Duration(30s));
        QVERIFY(URLSessionTransport::makeSession(15s) != URLSessionTransport::shared());
    }

    // The shared session ends with the application object. Kept by a static until the exit
    // handlers ran, its manager outlived the application and its dispatcher, and now and then
    // crashed the program at exit.
    void theSharedSessionEndsWithTheApplication()
    {
        QCOMPARE(probeExitCode(kSessionLifeProbe), int(SessionLife::EndedWithTheApplication));
    }

    // The first HTTPS request of a process sets TLS up on a worker, not on the thread that sends it
    // (the main thread, where it took 10 to 20 ms just after the launch), and goes out once it is
    // ready. Run in a process of its own, where nothing has set TLS up yet.
    void theFirstSecureRequestSetsTlsUpAside()
    {
        QCOMPARE(probeExitCode(kTlsSetUpProbe), int(TlsSetUp::Aside));
    }

    void offlineCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("offline");
        for (int code : {-1009, -1005, -1001, -1003, -1004, -1006, -1020, -1018, -1019})
            QTest::addRow("%d", code) << code << true;
        for (int code : {-999, -1011, -1000, -1002, -1007, -1200, -1})
            QTest::addRow("%d", code) << code << false;
    }
    void offlineCodes()
    {
        QFETCH(int, code);
        QFETCH(bool, offline);
        QCOMPARE(URLSessionTransport::isOfflineError(URLError{code, {}}), offline);
    }

    void otherErrorsAreNotOffline()
    {
        QVERIFY(!URLSessionTransport::isOfflineError(DecodingError{}));
    }
};

// Run as its own process by the test above: the shared session is alive while the application
// object is, and gone once it is destroyed.
int probeSessionLife(int argc, char* argv[])
{
    std::weak_ptr<URLSession> session;
    {
        QCoreApplication app(argc, argv);
        session = URLSessionTransport::shared();
        const URLSessionTransport weather;
        if (session.expired() || weather.session() != session.lock())
            return int(SessionLife::GoneTooSoon);
    }
    return int(session.expired() ? SessionLife::EndedWithTheApplication : SessionLife::OutlivedTheApplication);
}

// Run as its own process by the test above. The shared workers are held busy while the request is
// made, so that a set-up left to them cannot have happened before the call returns: TLS mapped by
// then was set up by the caller. Then the request must still reach the server.
int probeTlsSetUp(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTcpServer server;
    if (tlsLoaded())
        return int(TlsSetUp::SetUpBefore);
    if (!server.listen(QHostAddress::LocalHost))
        return int(TlsSetUp::NoServer);
    QThreadPool& workers = *QThreadPool::globalInstance();
    workers.setMaxThreadCount(1);
    std::atomic<bool> held = true;
    workers.start([&held] {
        while (held)
            QThread::msleep(5);
    });
    CancelSource cancel;
    auto sending = URLSessionTransport().data(
        QNetworkRequest(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort()))), cancel.token());
    const bool setUpByCaller = tlsLoaded();
    held = false;
    QDeadlineTimer deadline(10000);
    while (!server.hasPendingConnections() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const bool sent = server.hasPendingConnections();
    cancel.cancel();
    QCoro::waitFor(std::move(sending));
    if (setUpByCaller)
        return int(TlsSetUp::OnTheCallersThread);
    return int(sent ? TlsSetUp::Aside : TlsSetUp::RequestNeverSent);
}

QTEST_MAIN_WRAPPER(TransportTest,
                   if (qEnvironmentVariableIsSet(kSessionLifeProbe)) return probeSessionLife(argc, argv);
                   if (qEnvironmentVariableIsSet(kTlsSetUpProbe)) return probeTlsSetUp(argc, argv);
                   QTEST_QAPP_SETUP(QCoreApplication))
#include "tst_transport.moc"
