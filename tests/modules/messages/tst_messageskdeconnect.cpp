// The phone's text messages through KDE Connect, against a stand-in of its daemon on a bus of the
// test's own that speaks the daemon's D-Bus interface: which state is said when the daemon is not
// running, no phone is paired or the phone is away; the threads as conversations and one thread as
// messages (only its own, oldest first); a reply and a new message reaching the phone; the daemon
// stopped and the phone gone midway, each said.
#include "FakeKdeConnect.h"
#include "modules/messages/KdeConnectSource.h"
#include "support/PrivateSession.h"

#include <QDBusConnectionInterface>
#include <QTest>

#include <csignal>

using namespace zarn;
using namespace zarn::test;
using namespace zarn::messages;

namespace {

const QList<KdeConnectMessage> kPhoneMessages = {
    sms(7, 70, 0, KdeConnectMessage::kReceived, QStringLiteral("Tu passes ce soir ?")),
    sms(7, 71, 5, KdeConnectMessage::kSent, QStringLiteral("Oui, vers 19 h")),
    sms(7, 72, 9, KdeConnectMessage::kReceived, QStringLiteral("  Parfait, à tout à l'heure  "), {QStringLiteral("+33612345678")}, 0),
    sms(9, 90, 30, KdeConnectMessage::kSent, QStringLiteral("Rendez-vous devant la gare"),
        {QStringLiteral("+33611111111"), QStringLiteral("+33622222222")}),
};

struct Phone {
    PrivateSession session{PrivateSession::Activation::None};
    std::unique_ptr<FakeKdeConnect> daemon;
    QDBusConnection bus{QStringLiteral("unset")};
    std::unique_ptr<KdeConnectMessages> messages;

    Phone()
    {
        if (!session.isValid())
            return;
        daemon = std::make_unique<FakeKdeConnect>(session.address());
        daemon->phone.setMessages(kPhoneMessages);
        bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("kdeconnect-client"));
        messages = std::make_unique<KdeConnectMessages>(bus);
    }
    ~Phone()
    {
        messages.reset();
        QDBusConnection::disconnectFromBus(bus.name());
    }
};

} // namespace

class TestMessagesKdeConnect : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void states_data()
    {
        QTest::addColumn<QStringList>("paired");
        QTest::addColumn<QStringList>("reachable");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("problem"); // -1: the phone is there
        QTest::addColumn<QString>("notice");
        QTest::newRow("ready") << QStringList{"phone_1"} << QStringList{"phone_1"} << true << -1 << "";
        QTest::newRow("no phone paired") << QStringList{} << QStringList{} << true << int(KdeConnectProblem::NoDevicePaired)
                                         << "Aucun téléphone n'est associé à KDE Connect.";
        QTest::newRow("phone away") << QStringList{"phone_1"} << QStringList{} << true
                                    << int(KdeConnectProblem::DeviceUnreachable)
                                    << "Votre téléphone n'est pas joignable : il est éteint ou hors du réseau.";
        QTest::newRow("daemon not running") << QStringList{"phone_1"} << QStringList{"phone_1"} << false
                                            << int(KdeConnectProblem::DaemonNotRunning)
                                            << "KDE Connect ne tourne pas : lancez-le pour lire les SMS de votre téléphone.";
        // An id that can't be a path is no device at all.
        QTest::newRow("a damaged id") << QStringList{"../x y"} << QStringList{"../x y"} << true
                                      << int(KdeConnectProblem::NoDevicePaired) << "Aucun téléphone n'est associé à KDE Connect.";
    }
    void states()
    {
        QFETCH(QStringList, paired);
        QFETCH(QStringList, reachable);
        QFETCH(bool, running);
        QFETCH(int, problem);
        QFETCH(QString, notice);
        Phone phone;
        QVERIFY2(phone.session.isValid(), qPrintable(phone.session.errorString()));
        phone.daemon->daemon.setDevices(paired, reachable);
        if (!running)
            phone.daemon->stop();
        const auto device = phone.messages->device();
        QCOMPARE(device.has_value(), problem < 0);
        if (device) {
            QCOMPARE(*device, FakeKdeConnect::kPhone);
            return;
        }
        QCOMPARE(int(device.error()), problem);
        QCOMPARE(kdeConnectNotice(device.error()), notice);
    }

    // On a desktop where KDE Connect is installed but not running, the bus could start its daemon
    // for us: a read says it is not running and leaves it so. It used to start kdeconnectd, which
    // then announced the computer on the network and outlived the session, and a daemon the user
    // had stopped came back at the next poll.
    void aDaemonNotRunningIsNotStarted()
    {
        PrivateSession session(PrivateSession::Activation::Installed);
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        QDBusConnection bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("kdeconnect-installed"));
        auto disconnect = qScopeGuard([&] { QDBusConnection::disconnectFromBus(bus.name()); });
        const QStringList activatable = bus.interface()->activatableServiceNames().value();
        if (!activatable.contains(KdeConnectMessages::kService))
            QSKIP("KDE Connect is not installed here: nothing could start its daemon");
        KdeConnectMessages messages(bus);
        const auto device = messages.device();
        const bool started = bus.interface()->isServiceRegistered(KdeConnectMessages::kService);
        if (started) {
            // Ours to end: it would outlive the test's bus.
            const uint pid = bus.interface()->servicePid(KdeConnectMessages::kService).value();
            if (pid > 0)
                ::kill(pid_t(pid), SIGTERM);
        }
        QVERIFY(!started);
        QCOMPARE(device.error(), KdeConnectProblem::DaemonNotRunning);
        QCOMPARE(messages.threads(FakeKdeConnect::kPhone).error(), KdeConnectProblem::DaemonNotRunning);
        QCOMPARE(messages.reply(FakeKdeConnect::kPhone, 7, QStringLiteral("Oui")), std::optional(KdeConnectProblem::DaemonNotRunning));
        QVERIFY(!bus.interface()->isServiceRegistered(KdeConnectMessages::kService));
    }

    void threadsAsConversations()
    {
        Phone phone;
        QVERIFY2(phone.session.isValid(), qPrintable(phone.session.errorString()));
        phone.daemon->phone.addJunkThread();
        const auto threads = phone.messages->threads(FakeKdeConnect::kPhone);
        QVERIFY(threads.has_value());
        // The value that is no message is left out; the others all come.
        QCOMPARE(threads->size(), 2);
        QTRY_COMPARE(phone.daemon->phone.threadRequests(), 1);
        // Read again at each poll, the phone is not asked for everything again: it sends what is
        // new by itself. (A blocking call after the reads: the phone has had what they sent.)
        QVERIFY(phone.messages->threads(FakeKdeConnect::kPhone).has_value());
        QVERIFY(phone.messages->threads(FakeKdeConnect::kPhone).has_value());
        QVERIFY(phone.messages->device().has_value());
        QCOMPARE(phone.daemon->phone.threadRequests(), 1);
        // Once the phone was away, it is asked again when it is back.
        phone.daemon->daemon.setDevices({FakeKdeConnect::kPhone}, {});
        QCOMPARE(phone.messages->device().error(), KdeConnectProblem::DeviceUnreachable);
        phone.daemon->daemon.setDevices({FakeKdeConnect::kPhone}, {FakeKdeConnect::kPhone});
        QCOMPARE(phone.messages->device().value_or(QString()), FakeKdeConnect::kPhone);
        QVERIFY(phone.messages->threads(FakeKdeConnect::kPhone).has_value());
        QTRY_COMPARE(phone.daemon->phone.threadRequests(), 2);
        const QList<Conversation> conversations = conversationsOf(*threads, 20);
        QCOMPARE(conversations.size(), 2);
        const Conversation& group = conversations.at(0);
        QCOMPARE(group.id, 9);
        QCOMPARE(group.guid, QStringLiteral("kdeconnect:9"));
        QCOMPARE(group.handle, QStringLiteral("+33611111111"));
        QCOMPARE(group.groupName, QStringLiteral("+33611111111, +33622222222"));
        QCOMPARE(group.preview, QStringLiteral("Rendez-vous devant la gare"));
        QVERIFY(group.isFromMe);
        QCOMPARE(group.unread, 0);
        const Conversation& one = conversations.at(1);
        QCOMPARE(one.handle, QStringLiteral("+33612345678"));
        QCOMPARE(one.groupName, QString());
        QCOMPARE(one.preview, QStringLiteral("Parfait, à tout à l'heure"));
        QCOMPARE(one.unread, 1);
        QCOMPARE(dateTime(one.date), QDateTime::fromMSecsSinceEpoch(kPhoneMorning + 9 * 60'000, Qt::UTC));
        QCOMPARE(conversationsOf(*threads, 1).size(), 1);
    }

    void oneThread()
    {
        Phone phone;
        QVERIFY2(phone.session.isValid(), qPrintable(phone.session.errorString()));
        const auto messages = phone.messages->thread(FakeKdeConnect::kPhone, 7, 40);
        QVERIFY2(messages.has_value(), qPrintable(QString::number(int(messages.error()))));
        const QList<StoredMessage> stored = storedMessagesOf(*messages);
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(0).text, QStringLiteral("Tu passes ce soir ?"));
        QCOMPARE(stored.at(0).sender, QStringLiteral("+33612345678"));
        QVERIFY(!stored.at(0).isFromMe);
        QCOMPARE(stored.at(1).text, QStringLiteral("Oui, vers 19 h"));
        QVERIFY(stored.at(1).isFromMe);
        QCOMPARE(stored.at(1).sender, QString());
        QCOMPARE(stored.at(2).id, 72);
        // The newest two only, still oldest first.
        const auto two = phone.messages->thread(FakeKdeConnect::kPhone, 7, 2);
        QVERIFY(two.has_value());
        QCOMPARE(storedMessagesOf(*two).value(0).text, QStringLiteral("Oui, vers 19 h"));
        QCOMPARE(two->size(), 2);
    }

    void repliesReachThePhone()
    {
        Phone phone;
        QVERIFY2(phone.session.isValid(), qPrintable(phone.session.errorString()));
        QCOMPARE(phone.messages->reply(FakeKdeConnect::kPhone, 7, QStringLiteral("J'arrive \"bientôt\"\nà plus")),
                 std::nullopt);
        QCOMPARE(phone.messages->send(FakeKdeConnect::kPhone, {QStringLiteral("+33699999999")}, QStringLiteral("Bonjour")),
                 std::nullopt);
        const QList<FakeConversations::Sent> sent = phone.daemon->phone.sent();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0), (FakeConversations::Sent{7, {}, QStringLiteral("J'arrive \"bientôt\"\nà plus")}));
        QCOMPARE(sent.at(1), (FakeConversations::Sent{-1, {QStringLiteral("+33699999999")}, QStringLiteral("Bonjour")}));
    }

    // The daemon stopping, or forgetting the phone, between two reads: each is said, and a reply
    // fails rather than being reported sent.
    void goneMidway()
    {
        Phone phone;
        QVERIFY2(phone.session.isValid(), qPrintable(phone.session.errorString()));
        QVERIFY(phone.messages->threads(FakeKdeConnect::kPhone).has_value());

        phone.daemon->unplugPhone();
        QCOMPARE(phone.messages->threads(FakeKdeConnect::kPhone).error(), KdeConnectProblem::DeviceUnreachable);
        QCOMPARE(phone.messages->thread(FakeKdeConnect::kPhone, 7, 40).error(), KdeConnectProblem::DeviceUnreachable);
        QCOMPARE(phone.messages->reply(FakeKdeConnect::kPhone, 7, QStringLiteral("Allô")),
                 std::optional(KdeConnectProblem::DeviceUnreachable));
        // As the Messages source reads and answers: the state, and the reason a reply shows.
        QCOMPARE(readPhoneConversations(*phone.messages, 20).error(), MessagesAvailability::PhoneUnreachable);
        QCOMPARE(readPhoneThread(*phone.messages, 7, 40).error(), MessagesAvailability::PhoneUnreachable);
        QCOMPARE(replyOnPhone(*phone.messages, 7, QStringLiteral("Allô")),
                 std::optional(kdeConnectNotice(KdeConnectProblem::DeviceUnreachable)));
        QVERIFY(phone.daemon->plugPhone());
        QCOMPARE(replyOnPhone(*phone.messages, 7, QStringLiteral("Allô")), std::nullopt);
        QCOMPARE(readPhoneConversations(*phone.messages, 20).value_or(QList<Conversation>()).size(), 2);
        QVERIFY(phone.messages->threads(FakeKdeConnect::kPhone).has_value());

        phone.daemon->stop();
        QCOMPARE(phone.messages->device().error(), KdeConnectProblem::DaemonNotRunning);
        QCOMPARE(phone.messages->threads(FakeKdeConnect::kPhone).error(), KdeConnectProblem::DaemonNotRunning);
        QCOMPARE(phone.messages->reply(FakeKdeConnect::kPhone, 7, QStringLiteral("Allô")),
                 std::optional(KdeConnectProblem::DaemonNotRunning));
        QCOMPARE(phoneAvailability(*phone.messages), MessagesAvailability::PhoneDaemonNotRunning);
        QCOMPARE(replyOnPhone(*phone.messages, 7, QStringLiteral("Allô")),
                 std::optional(kdeConnectNotice(KdeConnectProblem::DaemonNotRunning)));
        // Only the reply made while the phone was there reached it.
        QCOMPARE(phone.daemon->phone.sent().size(), 1);
        // And back.
        QVERIFY(phone.daemon->start());
        QCOMPARE(phone.messages->device().value_or(QString()), FakeKdeConnect::kPhone);
    }
};

QTEST_MAIN(TestMessagesKdeConnect)
#include "tst_messageskdeconnect.moc"
