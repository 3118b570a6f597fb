// The native-messaging host, as the real program: it refuses to start for anything but our
// extensions (the browsers' and Thunderbird's), relays whole messages between the browser and the application's connections (each
// answer to the connection that asked, with its own id), skips a message that is not JSON, ends at
// a cut, an over-size or a closed stream with the matching status, removes its socket, and never
// writes a message's content to its log.
#include "HostProcess.h"

#include <QJsonArray>
#include <QLocalSocket>

using namespace zarn;
using namespace zarn::test;

namespace {

// The application's side: one connection to the host's socket.
struct Application {
    QLocalSocket socket;
    companion::FrameReader reader{companion::kMaxFromBrowser};
    QList<QJsonObject> received;

    bool connectTo(const QString& path)
    {
        QObject::connect(&socket, &QLocalSocket::readyRead, [this] {
            reader.append(socket.readAll());
            QJsonObject message;
            while (reader.next(&message) == companion::FrameReader::Step::Message)
                received << message;
        });
        socket.connectToServer(path);
        return socket.waitForConnected(5000);
    }
    void send(const QJsonObject& message)
    {
        socket.write(companion::frame(message));
        socket.flush();
    }
};

QByteArray length(quint32 size) { return QByteArray(reinterpret_cast<const char*>(&size), 4); }

const QString kAddress = QStringLiteral("https://secret.example/compte?jeton=42");

} // namespace

class TestCompanionHost : public QObject {
    Q_OBJECT

private slots:
    void onlyOurExtensionsStartIt_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("another Firefox extension")
            << QStringList{QStringLiteral("/usr/lib/mozilla/native-messaging-hosts/com.zarnplus.companion.json"),
                           QStringLiteral("other@example.org")};
        QTest::newRow("our id without a manifest") << QStringList{QStringLiteral("browser@zarnplus.app")};
        QTest::newRow("Thunderbird's id without a manifest") << QStringList{QStringLiteral("mail@zarnplus.app")};
        QTest::newRow("another Thunderbird extension")
            << QStringList{QStringLiteral("/usr/lib/mozilla/native-messaging-hosts/com.zarnplus.mail.json"),
                           QStringLiteral("mail@example.org")};
        QTest::newRow("another Chromium extension")
            << QStringList{QStringLiteral("chrome-extension://aaaabbbbccccddddeeeeffffgggghhhh/")};
        QTest::newRow("our id, not as an origin") << QStringList{QStringLiteral("modpiopmedocjclihefibkaeolfbohgd")};
    }
    void onlyOurExtensionsStartIt()
    {
        QFETCH(QStringList, arguments);
        HostProcess host;
        QVERIFY(host.start(arguments));
        QCOMPARE(host.exitStatus(), 2);
        QVERIFY(host.process.readAllStandardOutput().isEmpty());
        QVERIFY(QDir(host.socketFolder()).isEmpty());
    }

    void relaysEachAnswerToWhoAsked_data()
    {
        QTest::addColumn<QStringList>("caller");
        // The socket's name: the channel, then the family.
        QTest::addColumn<QString>("socketName");
        QTest::newRow("Firefox") << HostProcess::firefoxCaller() << "browser.firefox.";
        QTest::newRow("Chromium") << HostProcess::chromiumCaller() << "browser.chromium.";
        // Thunderbird's extension has a channel of its own, which the Mail page looks for.
        QTest::newRow("Thunderbird") << HostProcess::thunderbirdCaller() << "mail.thunderbird.";
    }
    void relaysEachAnswerToWhoAsked()
    {
        QFETCH(QStringList, caller);
        QFETCH(QString, socketName);
        HostProcess host;
        QVERIFY(host.start(caller));
        const QString socket = host.socket();
        QVERIFY(!socket.isEmpty());
        QVERIFY2(QFileInfo(socket).fileName().startsWith(socketName), qPrintable(socket));
        // Only the user reaches the socket.
        QCOMPARE(QFileInfo(host.socketFolder()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);

        Application one, two;
        QVERIFY(one.connectTo(socket));
        QVERIFY(two.connectTo(socket));
        one.send({{"id", "a"}, {"type", "tabs"}});
        two.send({{"id", "a"}, {"type", "close"}, {"tabId", 7}});
        QTRY_COMPARE(host.received.size(), 2);
        // The host's own ids, so the two "a" don't meet.
        const QJsonValue first = host.received.at(0).value("id"), second = host.received.at(1).value("id");
        QVERIFY(first.isDouble() && second.isDouble() && first != second);
        QCOMPARE(host.received.at(0).value("type"), QJsonValue("tabs"));
        QCOMPARE(host.received.at(1).value("tabId"), QJsonValue(7));

        // Answered in the other order; one answer nobody asked for is dropped; a message without an
        // id goes to every connection.
        host.send({{"id", second}, {"ok", true}});
        host.send({{"id", 9999}, {"ok", true}});
        host.send({{"id", first}, {"tabs", QJsonArray{QJsonObject{{"id", 1}, {"url", kAddress}}}}});
        host.send({{"type", "hello"}});
        QTRY_COMPARE(one.received.size(), 2);
        QTRY_COMPARE(two.received.size(), 2);
        QCOMPARE(one.received.at(0).value("id"), QJsonValue("a"));
        QCOMPARE(one.received.at(0).value("tabs").toArray().at(0).toObject().value("url"), QJsonValue(kAddress));
        QCOMPARE(two.received.at(0), (QJsonObject{{"id", "a"}, {"ok", true}}));
        QCOMPARE(one.received.at(1), (QJsonObject{{"type", "hello"}}));
        QCOMPARE(two.received.at(1), (QJsonObject{{"type", "hello"}}));

        // The browser closes the port: the host ends cleanly and takes its socket away.
        host.process.closeWriteChannel();
        QCOMPARE(host.exitStatus(), 0);
        QVERIFY(!QFileInfo::exists(socket));
        QVERIFY(!host.process.readAllStandardError().contains("secret.example"));
    }

    void badInputFromTheBrowser_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("short length") << QByteArray("\x05\x00", 2) << true << 1
                                      << "the browser's stream ended inside a message";
        QTest::newRow("cut message") << length(100) + QByteArray("{\"id\":") << true << 1
                                     << "the browser's stream ended inside a message";
        // Refused on its length alone: the host does not wait for a body it would not take.
        QTest::newRow("over-size") << length(0xFFFFFFF0u) << false << 1 << "a message from the browser is over the size limit";
        QTest::newRow("just over the limit") << length(companion::kMaxFromBrowser + 1) << false << 1
                                             << "a message from the browser is over the size limit";
        // Skipped alone: the frames around it still count.
        QTest::newRow("invalid JSON") << length(9) + QByteArray("not json!") << true << 0
                                      << "skipped a message from the browser that is not a JSON object";
        QTest::newRow("JSON but not an object") << length(2) + QByteArray("[]") << true << 0
                                                << "skipped a message from the browser that is not a JSON object";
        // Thunderbird's stream is held to the same bounds (see caller below).
        QTest::newRow("Thunderbird: over-size") << length(0xFFFFFFF0u) << false << 1
                                                << "a message from the browser is over the size limit";
        QTest::newRow("Thunderbird: cut message") << length(100) + QByteArray("{\"id\":") << true << 1
                                                  << "the browser's stream ended inside a message";
    }
    void badInputFromTheBrowser()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, closes);
        QFETCH(int, status);
        QFETCH(QString, said);
        HostProcess host;
        const bool thunderbird = QByteArray(QTest::currentDataTag()).startsWith("Thunderbird");
        QVERIFY(host.start(thunderbird ? HostProcess::thunderbirdCaller() : HostProcess::firefoxCaller()));
        Application application;
        QVERIFY(application.connectTo(host.socket()));
        // Once the host relays our request, it knows the connection the browser's messages go to.
        application.send({{"id", 1}, {"type", thunderbird ? "markInboxRead" : "tabs"}});
        QTRY_COMPARE(host.received.size(), 1);
        host.send({{"type", "before"}, {"url", kAddress}});
        host.sendRaw(bytes);
        host.send({{"type", "after"}});
        if (closes)
            host.process.closeWriteChannel();
        QCOMPARE(host.exitStatus(), status);
        const QByteArray log = host.process.readAllStandardError();
        QVERIFY2(log.contains(said.toUtf8()), log.constData());
        QVERIFY(!log.contains("secret.example"));
        // What came before always arrived; what came after only when the stream could go on.
        QTRY_VERIFY(!application.received.isEmpty());
        QCOMPARE(application.received.first().value("type"), QJsonValue("before"));
        if (status == 0)
            QTRY_COMPARE(application.received.size(), 2);
    }

    void badInputFromTheApplication()
    {
        HostProcess host;
        QVERIFY(host.start(HostProcess::chromiumCaller()));
        const QString socket = host.socket();
        // A connection that announces more than the browser would take is dropped...
        Application greedy;
        QVERIFY(greedy.connectTo(socket));
        greedy.socket.write(length(companion::kMaxToBrowser + 1));
        greedy.socket.flush();
        QTRY_COMPARE(greedy.socket.state(), QLocalSocket::UnconnectedState);
        // ...one that sends something not JSON is not; and the host goes on for the others.
        Application other;
        QVERIFY(other.connectTo(socket));
        other.socket.write(length(3) + QByteArray("abc"));
        other.send({{"id", 1}, {"type", "tabs"}});
        QTRY_COMPARE(host.received.size(), 1);
        QCOMPARE(host.received.first().value("type"), QJsonValue("tabs"));
        QCOMPARE(other.socket.state(), QLocalSocket::ConnectedState);
        QCOMPARE(host.process.state(), QProcess::Running);
        host.process.closeWriteChannel();
        QCOMPARE(host.exitStatus(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCompanionHost)
#include "tst_companionhost.moc"
