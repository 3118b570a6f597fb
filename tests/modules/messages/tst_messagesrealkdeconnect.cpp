// The phone's messages through the real KDE Connect daemon: kdeconnectd started by the test on a
// private bus with a home of its own, a phone of the test's (support/FakePhone.h) connected to the
// port the daemon took and paired as the user pairs one, then the Messages page over the real
// controller: the phone's conversations and one thread shown, a reply typed in the page received
// by the phone, the phone gone and the daemon stopped each said.
#include "modules/messages/MessagesController.h"
#include "modules/messages/MessagesModule.h"
#include "platform/KdeConnectMessages.h"
#include "registry/ModuleDescriptor.h"
#include "support/ChatDatabases.h"
#include "support/FakeAddressBook.h"
#include "support/FakePhone.h"
#include "support/FakeScriptEngine.h"
#include "support/PrivateSession.h"
#include "support/QmlFixture.h"
#include "support/Screenshots.h"
#include "support/TestDefaults.h"
#include "support/ViewDriving.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDirIterator>
#include <QTest>

#include <unistd.h>

using namespace zarn;
using namespace zarn::test;

namespace {

const QString kDaemon = QStringLiteral("/usr/lib/x86_64-linux-gnu/libexec/kdeconnectd");
const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Messages/MessagesStrip.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Messages/MessagesView.qml"));
const QString kPhoneId = QStringLiteral("zarn_test_phone_0123456789abcdef");
const QString kFriend = QStringLiteral("+33612345678");
const QString kGroup = QStringLiteral("+33611111111, +33622222222");
const QString kNotRunning = QStringLiteral("KDE Connect ne tourne pas : lancez-le pour lire les SMS de votre téléphone.");
const QString kUnreachable = QStringLiteral("Votre téléphone n'est pas joignable : il est éteint ou hors du réseau.");

// 2026-12-12 10:00 UTC.
constexpr qint64 kMorning = 1'797'069'600'000;

QList<FakePhone::Message> phoneMessages()
{
    const auto at = [](int minutes) { return kMorning + minutes * 60'000; };
    return {{.threadId = 7, .uid = 70, .dateMs = at(0), .type = 1, .body = "Tu passes ce soir ?", .addresses = {kFriend}},
            {.threadId = 7, .uid = 71, .dateMs = at(5), .type = 2, .body = "Oui, vers 19 h", .addresses = {kFriend}},
            {.threadId = 7, .uid = 72, .dateMs = at(9), .type = 1, .body = "Parfait, à tout à l'heure", .addresses = {kFriend},
             .read = false},
            {.threadId = 9, .uid = 90, .dateMs = at(-30), .type = 2, .body = "Rendez-vous devant la gare",
             .addresses = {"+33611111111", "+33622222222"}}};
}

// The TCP port a process listens on, from the kernel's tables: the daemon takes the first free
// one from 1716, so a second daemon on the machine has another.
std::optional<quint16> listeningPort(qint64 pid)
{
    QSet<QString> sockets;
    QDirIterator fds(QStringLiteral("/proc/%1/fd").arg(pid), QDir::System | QDir::NoDotAndDotDot);
    while (fds.hasNext()) {
        // A socket's link reads "socket:[inode]".
        char target[64];
        const ssize_t length = ::readlink(QFile::encodeName(fds.next()).constData(), target, sizeof target - 1);
        const QString link = QString::fromLatin1(target, length > 0 ? length : 0);
        if (link.startsWith(u"socket:["))
            sockets.insert(link.mid(8).chopped(1));
    }
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine();
        while (!file.atEnd()) {
            const QStringList fields = QString::fromLatin1(file.readLine()).simplified().split(u' ');
            // Field 3 is the state (0A: listening), field 9 the socket's inode.
            if (fields.size() > 9 && fields.at(3) == u"0A" && sockets.contains(fields.at(9)))
                return quint16(fields.at(1).section(u':', -1).toUInt(nullptr, 16));
        }
    }
    return std::nullopt;
}

// kdeconnectd on the test's bus, with its configuration (its own certificate, the trusted
// devices) in a home of its own.
struct Daemon {
    QTemporaryDir home;
    QProcess process;

    bool start(const QString& busAddress)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(kDaemon, {});
        return process.waitForStarted(10000);
    }
    std::optional<quint16> port() const { return listeningPort(process.processId()); }
    // Ends it as the session's end does; its exit status, -2 when a signal ended it, -1 when it
    // did not end.
    int stop()
    {
        if (process.state() == QProcess::NotRunning)
            return process.exitCode();
        process.terminate();
        if (!process.waitForFinished(15000)) {
            process.kill();
            process.waitForFinished(5000);
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }
    ~Daemon() { stop(); }
};

QStringList daemonDevices(const QDBusConnection& bus, bool reachable, bool paired)
{
    QDBusMessage call = QDBusMessage::createMethodCall(KdeConnectMessages::kService, KdeConnectMessages::kDaemonPath,
                                                       KdeConnectMessages::kDaemonInterface, QStringLiteral("devices"));
    call << reachable << paired;
    const QDBusReply<QStringList> reply = bus.call(call, QDBus::Block, 5000);
    return reply.isValid() ? reply.value() : QStringList();
}

} // namespace

class TestMessagesRealKdeConnect : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
        QVERIFY2(QFileInfo(kDaemon).isExecutable(), "KDE Connect's daemon is not installed (tools/packages.txt)");
    }

    void aPairedPhoneThroughTheRealDaemon()
    {
        PrivateSession session(PrivateSession::Activation::Installed);
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        const QString busName = QStringLiteral("real-kdeconnect");
        QDBusConnection bus = QDBusConnection::connectToBus(session.address(), busName);
        auto disconnectBus = qScopeGuard([&] { QDBusConnection::disconnectFromBus(busName); });

        Daemon daemon;
        QVERIFY(daemon.start(session.address()));
        QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(KdeConnectMessages::kService).value(), 20000);
        std::optional<quint16> port;
        QTRY_VERIFY_WITH_TIMEOUT((port = daemon.port()).has_value(), 20000);

        // The phone comes on the network; the daemon knows it, not paired yet: nothing to read.
        FakePhone phone(kPhoneId);
        QVERIFY(phone.isValid());
        phone.setMessages(phoneMessages());
        phone.connectTo(*port);
        QTRY_VERIFY_WITH_TIMEOUT(phone.isEncrypted(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(daemonDevices(bus, true, false).contains(kPhoneId), 15000);
        auto messages = std::make_shared<KdeConnectMessages>(bus);
        QCOMPARE(messages->device().error(), KdeConnectProblem::NoDevicePaired);

        // The user pairs it from KDE Connect; the phone accepts.
        const QString devicePath = KdeConnectMessages::kDevicePathPrefix + kPhoneId;
        QDBusMessage pair = QDBusMessage::createMethodCall(KdeConnectMessages::kService, devicePath,
                                                           QStringLiteral("org.kde.kdeconnect.device"), QStringLiteral("requestPair"));
        const QDBusMessage paired = bus.call(pair, QDBus::Block, 5000);
        QVERIFY2(paired.type() == QDBusMessage::ReplyMessage, qPrintable(paired.errorMessage()));
        QTRY_VERIFY_WITH_TIMEOUT(daemonDevices(bus, true, true).contains(kPhoneId), 20000);
        QVERIFY(phone.isPaired());
        QCOMPARE(messages->device().value_or(QString()), kPhoneId);

        // The page over the real controller, with no chat database, as on every desktop here.
        TestDefaults defaults;
        ManualClock clock;
        clock.setWallTime(QDateTime::fromMSecsSinceEpoch(kMorning + 3'600'000, Qt::UTC));
        ChatHome home;
        QFile::remove(home.iMessagePath());
        MessagesBridge bridge{std::make_shared<FakeScriptEngine>()};
        MessagesController controller(MessagesController::Dependencies{
            .clock = clock,
            .defaults = *defaults,
            .data = MessagesController::standardData(bridge, home.path(), messages),
            .addressBook = std::make_shared<FakeAddressBook>(),
            .locale = QLocale(QLocale::French)});
        MessagesModule module(controller);
        // The 2 s poll once. The phone answers from this thread: it is never blocked waiting for
        // the reads, which wait for the phone.
        const auto poll = [&] {
            clock.advance(MessagesController::kPollInterval);
            for (int i = 0; i < 10; ++i) {
                QTest::qWait(20);
                clock.runDue();
            }
        };
        controller.start(MessagesController::Cadence::Foreground);
        QVERIFY(QTest::qWaitFor([&] { return !controller.isLoading(); }, 15000));
        // The first read asks the phone for its threads; they come with a later one.
        QVERIFY(QTest::qWaitFor([&] { poll(); return controller.conversations().size() == 2; }, 20000));
        QVERIFY(phone.receivedTypes().contains(QStringLiteral("kdeconnect.sms.request_conversations")));

        QmlFixture card(kCard, {{"module", QVariant::fromValue(&module)}, {"tileSize", int(TileSize::Large)}});
        QVERIFY2(card.isReady(), card.errors());
        resizeView(card, 300, 90);
        QTRY_COMPARE(shownTexts(card, "miniName"), (QStringList{kFriend, kGroup}));
        waitUntilStill(card.window());
        QVERIFY(keepViewPicture(card, QStringLiteral("messages-real-kdeconnect-card.png")));

        QmlFixture page(kPage, {{"module", QVariant::fromValue(&module)}});
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 420);
        QTRY_COMPARE(shownTexts(page, "rowName"), (QStringList{kFriend, kGroup}));
        waitUntilStill(page.window());
        QVERIFY(keepViewPicture(page, QStringLiteral("messages-real-kdeconnect-page.png")));

        // A row opens the thread the phone sends.
        QQuickItem* row = shownItems(page, "rowName").value(0);
        QVERIFY(row);
        clickCentre(page, row);
        QVERIFY2(QTest::qWaitFor([&] { poll(); return shownTexts(page, "bubbleText").size() == 3; }, 20000),
                 qPrintable(phone.receivedBodies().join(u' ') + QStringLiteral(" / ") + shownTexts(page, "bubbleText").join(u'|')
                            + QStringLiteral(" / ") + shownTexts(page, "threadName").join(u'|')));
        waitUntilStill(page.window());
        QCOMPARE(shownTexts(page, "bubbleText"),
                 (QStringList{"Tu passes ce soir ?", "Oui, vers 19 h", "Parfait, à tout à l'heure"}));
        QVERIFY(phone.receivedTypes().contains(QStringLiteral("kdeconnect.sms.request_conversation")));
        QVERIFY(keepViewPicture(page, QStringLiteral("messages-real-kdeconnect-thread.png")));

        // A reply typed in the page reaches the phone, to the thread's address.
        QQuickItem* input = nullptr;
        QTRY_VERIFY((input = shownItems(page, "composerInput").value(0)) != nullptr);
        clickCentre(page, input);
        QTRY_VERIFY(input->hasActiveFocus());
        typeText(page, QStringLiteral("J'arrive"));
        QTest::keyClick(&page.window(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { poll(); return !phone.sentTexts().isEmpty(); }, 15000));
        QCOMPARE(phone.sentTexts(), (QList<std::pair<QStringList, QString>>{{{kFriend}, QStringLiteral("J'arrive")}}));
        QTRY_COMPARE(input->property("text").toString(), QString());
        QCOMPARE(shownItems(page, "sendError").size(), 0);

        // The phone leaves the network: said, not an empty list.
        phone.disconnect();
        QVERIFY(QTest::qWaitFor([&] { poll(); return shownTexts(page, "troubleText") == QStringList{kUnreachable}; }, 20000));
        QCOMPARE(messages->device().error(), KdeConnectProblem::DeviceUnreachable);
        waitUntilStill(page.window());
        QVERIFY(keepViewPicture(page, QStringLiteral("messages-real-kdeconnect-phone-gone.png")));
        // It comes back, and so do its conversations.
        phone.connectTo(*port);
        QVERIFY(QTest::qWaitFor([&] { poll(); return shownTexts(page, "troubleText").isEmpty()
                                                        && controller.conversations().size() == 2; }, 20000));

        // The daemon stops; the bus could start it again, which the page must not do: said.
        // (It has no handler for SIGTERM: it ends of the signal, as at the session's end.)
        QVERIFY(daemon.stop() != -1);
        QVERIFY(QTest::qWaitFor([&] { poll(); return shownTexts(page, "troubleText") == QStringList{kNotRunning}; }, 20000));
        QVERIFY(!bus.interface()->isServiceRegistered(KdeConnectMessages::kService).value());
        waitUntilStill(page.window());
        QVERIFY(keepViewPicture(page, QStringLiteral("messages-real-kdeconnect-daemon-stopped.png")));
        controller.stop();
    }
};

QTEST_MAIN(TestMessagesRealKdeConnect)
#include "tst_messagesrealkdeconnect.moc"
