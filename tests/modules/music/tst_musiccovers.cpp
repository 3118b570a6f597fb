// Cover downloads against a server on 127.0.0.1 that never stops sending, or announces a body far
// past the limit: the download stops reading at the limit, memory stays flat and the cover is
// dropped, for the other player's covers (the bridge) and for Spotify's (the controller). A cover
// of a sane size still arrives whole. A cover stored inside a track is read by a library that the
// first such read opens.
#include "FakeMusicBridge.h"
#include "modules/music/CoverDownload.h"
#include "modules/music/EmbeddedCover.h"
#include "modules/music/MprisMusicBridge.h"
#include "modules/music/MusicController.h"
#include "platform/MprisPlayers.h"
#include "support/FakeMprisPlayer.h"
#include "support/MappedLibraries.h"
#include "support/PrivateSession.h"
#include "support/TestDefaults.h"

#include <QDBusObjectPath>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace zarn;

namespace {

constexpr qint64 kChunk = 1024 * 1024;
// Where the server gives up on its own: far past any limit, so a client that reads everything
// shows in the figures rather than hanging the test.
constexpr qint64 kServerStops = 256 * kChunk;

// Resident memory of this process, in bytes.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Answers every request with a 200 whose body goes on: megabyte after megabyte while the client
// reads, until kServerStops. It can announce a length of its own, true or not, or a finite body.
class EndlessServer {
public:
    EndlessServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/cover").arg(m_server.serverPort())); }

    // The Content-Length the headers give; none gives none.
    std::optional<qint64> announced;
    // A body to send whole instead of the endless one.
    std::optional<QByteArray> body;

    qint64 written = 0;
    bool clientLeft = false;
    bool done = false;

private:
    void serve(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_request += socket->readAll();
            if (!m_request.contains("\r\n\r\n") || m_started)
                return;
            m_started = true;
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n";
            const std::optional<qint64> length = body ? std::optional(qint64(body->size())) : announced;
            if (length)
                head += "Content-Length: " + QByteArray::number(*length) + "\r\n";
            socket->write(head + "\r\n");
            if (body) {
                socket->write(*body);
                socket->disconnectFromHost();
                return;
            }
            pump(socket);
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket](qint64 bytes) {
            written += bytes;
            if (!body)
                pump(socket);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            clientLeft = !m_closing;
            done = true;
            socket->deleteLater();
        });
    }

    void pump(QTcpSocket* socket)
    {
        static const QByteArray chunk(kChunk, 'x');
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 2 * kChunk && m_sent < kServerStops) {
            socket->write(chunk);
            m_sent += kChunk;
        }
        if (m_sent >= kServerStops && socket->bytesToWrite() == 0 && !m_closing) {
            m_closing = true;
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    QByteArray m_request;
    bool m_started = false;
    bool m_closing = false;
    qint64 m_sent = 0;
};

} // namespace

class TestMusicCovers : public QObject {
    Q_OBJECT
private slots:
    // The tag library was mapped into every launch, for the covers of players that name only a
    // file. It is opened by the first such cover read, and a track without a picture still gives
    // none. First of this program's tests: none before it may have read a cover.
    void aCoverInsideATrackOpensItsReaderFirst()
    {
        QTemporaryDir folder;
        const QString track = folder.filePath(QStringLiteral("silence.mp3"));
        QFile file(track);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\0'));
        file.close();
        QVERIFY(!testing::isMapped("libtag.so"));
        QVERIFY(!testing::isMapped("libzarn_covers.so"));
        // A folder is no track: nothing is opened for it.
        QVERIFY(!embeddedCover(folder.path(), 1024 * 1024));
        QVERIFY(!testing::isMapped("libzarn_covers.so"));
        qint64 read = -1;
        QVERIFY(!embeddedCover(track, 1024 * 1024, &read));
        QVERIFY(read >= 0);
        QVERIFY(testing::isMapped("libzarn_covers.so"));
        QVERIFY(testing::isMapped("libtag.so"));
    }

    void aCoverPastTheLimitIsDroppedWithoutBeingHeld_data()
    {
        QTest::addColumn<std::optional<qint64>>("announced");
        QTest::newRow("endless, no length") << std::optional<qint64>();
        QTest::newRow("announces 400 MB") << std::optional<qint64>(400 * kChunk);
    }
    void aCoverPastTheLimitIsDroppedWithoutBeingHeld()
    {
        QFETCH(std::optional<qint64>, announced);
        EndlessServer server;
        server.announced = announced;
        QNetworkAccessManager network;
        const qint64 before = residentBytes();
        const std::optional<QByteArray> cover = QCoro::waitFor(downloadCover(network, server.url()));
        QVERIFY(!cover);
        QTRY_VERIFY_WITH_TIMEOUT(server.done, 20000);
        // The client hung up; it was not the server running out.
        QVERIFY(server.clientLeft);
        QVERIFY2(server.written < kMaxArtworkBytes + 16 * kChunk, qPrintable(QString::number(server.written)));
#if !defined(__SANITIZE_ADDRESS__)
        // The address sanitizer keeps freed memory aside for a while: there the resident size says
        // nothing of what the download held.
        QVERIFY2(residentBytes() - before < 64 * kChunk, qPrintable(QString::number(residentBytes() - before)));
#endif
    }

    void aCoverWithinTheLimitArrivesWhole()
    {
        EndlessServer server;
        server.body = QByteArray(3 * kChunk, 'c');
        QNetworkAccessManager network;
        const std::optional<QByteArray> cover = QCoro::waitFor(downloadCover(network, server.url()));
        QVERIFY(cover);
        QCOMPARE(*cover, *server.body);
        // Any other kind of address is not fetched at all.
        QVERIFY(!QCoro::waitFor(downloadCover(network, QUrl(QStringLiteral("ftp://127.0.0.1/cover")))));
    }

    // The other player names its cover's address on the bus, where any program can.
    void theOtherPlayersEndlessCoverIsDropped()
    {
        test::PrivateSession session;
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        EndlessServer server;
        test::FakeMprisPlayer player(session.address(), QStringLiteral("mpv"));
        player.player = {{"PlaybackStatus", "Playing"},
                         {"Metadata", QVariantMap{{"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/t/1"))},
                                                  {"xesam:title", "Tone"},
                                                  {"mpris:artUrl", server.url().toString()}}}};
        QDBusConnection bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("covers"));
        test::TestDefaults defaults;
        QNetworkAccessManager network;
        {
            MprisPlayers players(bus);
            MprisMusicBridge bridge({.players = players, .defaults = *defaults, .network = &network});
            QVERIFY(QCoro::waitFor(bridge.readState(MusicSource::AppleMusic)));
            const qint64 before = residentBytes();
            QVERIFY(!QCoro::waitFor(bridge.readArtworkData()));
            QTRY_VERIFY_WITH_TIMEOUT(server.done, 20000);
            QVERIFY(server.clientLeft);
            QVERIFY(server.written < kMaxArtworkBytes + 16 * kChunk);
            QVERIFY(residentBytes() - before < 64 * kChunk);
        }
        QDBusConnection::disconnectFromBus(bus.name());
    }

    void spotifysEndlessCoverIsDropped()
    {
        EndlessServer server;
        QNetworkAccessManager network;
        ManualClock clock;
        test::TestDefaults defaults;
        defaults->set("music.source", "spotify");
        auto fake = std::make_unique<test::FakeMusicBridge>(clock);
        MusicState playing = MusicState::idle();
        playing.availability = MusicAvailability::Ready;
        playing.playback = MusicPlayback::Playing;
        playing.track = QStringLiteral("Tone");
        playing.artworkURL = server.url();
        fake->player = playing;
        MusicController controller(
            {.clock = clock, .defaults = *defaults, .bridge = std::move(fake), .network = &network});
        const qint64 before = residentBytes();
        controller.refresh();
        clock.advance(10ms);
        QTRY_VERIFY_WITH_TIMEOUT(server.done, 20000);
        QVERIFY(server.clientLeft);
        QVERIFY(server.written < kMaxArtworkBytes + 16 * kChunk);
        QVERIFY(residentBytes() - before < 64 * kChunk);
        QTest::qWait(50);
        QVERIFY(controller.artwork().isNull());
        QCOMPARE(controller.loadedArtworkKey(), server.url().toString());
    }
};

QTEST_GUILESS_MAIN(TestMusicCovers)
#include "tst_musiccovers.moc"
