// The hot key of a Wayland session through the desktop's GlobalShortcuts portal, against a portal of
// the test's own on a private session bus: the session and the binding asked for, the key the
// desktop chose named, presses of our shortcut alone delivered, and a refusal or no portal at all
// leaving the key unbound.
#include "platform/wayland/PortalHotKeyGrab.h"
#include "support/FakePortal.h"
#include "support/PrivateSession.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QScopeGuard>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QString kPortalPath = FakePortalObject::kPath;
const QString kPortalInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

} // namespace

// One shortcut as it travels on the bus, a structure of an id and a property map. The same type
// serves the request, where the properties carry preferred_trigger, and the answer, where they
// carry trigger_description.
struct BoundShortcut {
    QString id;
    QVariantMap properties;
};

// The order of the fields is the wire format: it must stay the same here, in the reading operator
// below and in the portal interface.
QDBusArgument& operator<<(QDBusArgument& argument, const BoundShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BoundShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// Needed to put the type in a QVariant. The D-Bus marshalling is registered separately, in
// initTestCase.
Q_DECLARE_METATYPE(BoundShortcut)

namespace {

// The shortcut portal: a session, and the binding of what is asked under the key the desktop chose.
class FakePortal : public FakePortalObject {
public:
    explicit FakePortal(QDBusConnection bus) : m_bus(bus) {}

    // What the binding answers: 0 granted, 1 refused by the user.
    uint bindAnswer = 0;
    // Path of the last session created, empty until CreateSession is answered. Tests read it to
    // send presses into the right session.
    QString session;
    QList<BoundShortcut> asked;

    // Sends a press as the portal would. Both the id and the session are the caller's choice, so
    // that presses meant for somebody else can be sent too.
    void activate(const QString& id, const QString& inSession)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPortalPath, kPortalInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(inSession)) << id << qulonglong(1) << QVariantMap();
        m_bus.send(signal);
    }

    // Answers the two calls a binding takes, CreateSession and then BindShortcuts. Returning false
    // for another interface, another method or an unexpected number of arguments leaves the
    // message unhandled, and Qt then answers it with an error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != kPortalInterface)
            return false;
        const QList<QVariant> arguments = message.arguments();
        if (message.member() == QLatin1String("CreateSession") && arguments.size() == 1) {
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.at(0));
            // The path is built from the caller and the token it chose, so two callers or two
            // tokens get different sessions.
            session = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                          .arg(callerPart(message), options.value(QStringLiteral("session_handle_token")).toString());
            respond(message, connection, options, 0, {{QStringLiteral("session_handle"), session}});
            return true;
        }
        if (message.member() == QLatin1String("BindShortcuts") && arguments.size() == 4) {
            // Recorded before the refusal below, so the tests can check what was asked in the
            // refused rows too.
            asked = qdbus_cast<QList<BoundShortcut>>(arguments.at(1));
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.at(3));
            // A binding for a session other than the current one is refused even when bindAnswer
            // is 0; the response code is then 2, otherwise bindAnswer itself.
            if (qdbus_cast<QDBusObjectPath>(arguments.at(0)).path() != session || bindAnswer != 0) {
                respond(message, connection, options, bindAnswer ? bindAnswer : 2, {});
                return true;
            }
            QList<BoundShortcut> bound;
            // Each shortcut is granted under Super+Z whatever trigger was preferred, so a grab
            // that merely repeated its own wish would be caught.
            for (const BoundShortcut& shortcut : asked)
                bound << BoundShortcut{shortcut.id, {{QStringLiteral("trigger_description"), QStringLiteral("Super+Z")}}};
            respond(message, connection, options, 0, {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
            return true;
        }
        return false;
    }

private:
    QDBusConnection m_bus;
};

} // namespace

class TestPortalHotKey : public QObject {
    Q_OBJECT
    PrivateSession m_session{PrivateSession::Activation::None};

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        // Both the structure and its list must be registered before the first message carrying
        // them is read or written; the D-Bus casts rely on it.
        qDBusRegisterMetaType<BoundShortcut>();
        qDBusRegisterMetaType<QList<BoundShortcut>>();
    }

    void theDesktopsKeyOpensThePanel_data()
    {
        QTest::addColumn<uint>("answer");
        QTest::addColumn<bool>("bound");
        QTest::newRow("granted") << 0u << true;
        QTest::newRow("refused by the user") << 1u << false;
        QTest::newRow("ended otherwise") << 2u << false;
    }
    void theDesktopsKeyOpensThePanel()
    {
        QFETCH(uint, answer);
        QFETCH(bool, bound);
        // The row's name makes the connection names differ from row to row, since Qt returns the
        // existing connection for a name already in use.
        const QString name = QStringLiteral("portal-") + QString::fromLatin1(QTest::currentDataTag());
        FakePortal portal(QDBusConnection::connectToBus(m_session.address(), name));
        portal.bindAnswer = answer;
        PortalOnBus serving(m_session.address(), name, portal);
        QVERIFY(serving.isValid());
        QDBusConnection appBus = QDBusConnection::connectToBus(m_session.address(), name + QStringLiteral("-app"));
        PortalHotKeyGrab grab(appBus);
        int presses = 0;
        grab.installHandler([&presses] { ++presses; });
        QVERIFY(grab.registerKey());
        // True from registerKey only means that the asking began. The answer arrives through the
        // event loop, which has not run since, so the state is still Asking here.
        QCOMPARE(grab.state(), PortalHotKeyGrab::State::Asking);
        QTRY_VERIFY(grab.state() != PortalHotKeyGrab::State::Asking);
        QVERIFY2((grab.state() == PortalHotKeyGrab::State::Bound) == bound, qPrintable(grab.problem()));
        QCOMPARE(portal.asked.size(), 1);
        QCOMPARE(portal.asked.first().id, QString::fromLatin1(PortalHotKeyGrab::kShortcutId));
        // What we ask for is ALT+space; the trigger checked further down is the one the desktop
        // chose.
        QCOMPARE(portal.asked.first().properties.value(QStringLiteral("preferred_trigger")).toString(), QStringLiteral("ALT+space"));
        if (!bound)
            return;
        QCOMPARE(grab.trigger(), QStringLiteral("Super+Z"));
        // Another shortcut, or ours in another session, is not ours to answer.
        portal.activate(QStringLiteral("something-else"), portal.session);
        portal.activate(QString::fromLatin1(PortalHotKeyGrab::kShortcutId), QStringLiteral("/org/freedesktop/portal/desktop/session/x/y"));
        // Sent last on the same connection, so the two foreign presses arrive before it. A count
        // of 1 then shows that they were ignored.
        portal.activate(QString::fromLatin1(PortalHotKeyGrab::kShortcutId), portal.session);
        QTRY_COMPARE(presses, 1);
        // The wait gives a surplus press time to arrive; without it a second call of the handler
        // could go unnoticed.
        QTest::qWait(50);
        QCOMPARE(presses, 1);
        grab.unregisterKey();
        QCOMPARE(grab.state(), PortalHotKeyGrab::State::Unbound);
        // The session path and id are the ones that worked before, so only unregistering can
        // explain the missing press.
        portal.activate(QString::fromLatin1(PortalHotKeyGrab::kShortcutId), portal.session);
        QTest::qWait(50);
        QCOMPARE(presses, 1);
    }

    // No portal on the bus (sway, river): the key stays unbound and says why.
    void withoutAPortalTheKeyStaysUnbound()
    {
        QDBusConnection appBus = QDBusConnection::connectToBus(m_session.address(), QStringLiteral("no-portal"));
        PortalHotKeyGrab grab(appBus);
        // Registering reports success even without a portal, so callers must watch the state and
        // the problem to learn of the failure.
        QVERIFY(grab.registerKey());
        QTRY_COMPARE(grab.state(), PortalHotKeyGrab::State::Unbound);
        QVERIFY(!grab.problem().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPortalHotKey)
#include "tst_portalhotkey.moc"
