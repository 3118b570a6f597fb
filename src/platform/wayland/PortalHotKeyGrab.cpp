/*
 * Binds the panel's key through the desktop portal in two requests, each answered later:
 * CreateSession gives a session, then bind() asks for the shortcut in it. The state goes from
 * Unbound to Asking to Bound, or back to Unbound on a refusal, and the answers are used only while
 * it is Asking. Once bound, the portal's Activated signal runs the installed handler.
 * unregisterKey() undoes all of it and also serves the destructor.
 */
#include "platform/wayland/PortalHotKeyGrab.h"

#include "platform/Logging.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusMetaType>

namespace zarn {

namespace {

const QString kService = PortalRequests::kService;
const QString kPath = PortalRequests::kPath;
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// One shortcut as the portal takes and gives it: its id and its properties.
struct Shortcut {
    QString id;
    QVariantMap properties;
};

// Written as a D-Bus structure of a string and a property map, (sa{sv}). The reading operator
// below must take the fields in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace

} // namespace zarn

// This specialises a Qt template, which has to happen at global scope: hence the namespace closed
// above and opened again below.
Q_DECLARE_METATYPE(zarn::Shortcut)

namespace zarn {

// m_bus refers to the connection held inside m_requests, so m_requests has to stay declared before
// it. The two registrations let QtDBus write and read the shortcut and the list of them that
// bind() sends.
PortalHotKeyGrab::PortalHotKeyGrab(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_requests(std::move(bus)), m_bus(m_requests.bus())
{
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<QList<Shortcut>>();
}

PortalHotKeyGrab::~PortalHotKeyGrab() { unregisterKey(); }

void PortalHotKeyGrab::setState(State state, const QString& problem)
{
    // Stored before the comparison, so a new problem replaces the old one even when the state
    // stays the same, and onStateChanged already sees it. Without an argument it clears the last
    // problem.
    m_problem = problem;
    if (state == m_state)
        return;
    m_state = state;
    if (onStateChanged)
        onStateChanged();
}

void PortalHotKeyGrab::onActivated(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || m_state != State::Bound)
        return;
    // The signal names the session and the shortcut it is for; both must be ours before the
    // handler runs.
    if (qdbus_cast<QDBusObjectPath>(arguments.at(0)).path() != m_session
        || arguments.at(1).toString() != QLatin1String(kShortcutId))
        return;
    if (m_onPress)
        m_onPress();
}

bool PortalHotKeyGrab::registerKey()
{
    // While Asking or Bound, a second call sends nothing and still returns true.
    if (m_state != State::Unbound)
        return true;
    // Set before the call, since the answer is dropped in any other state.
    setState(State::Asking);
    const QString token = m_requests.nextToken();
    // One token serves two names: the Request object's, which call() listens on, and the
    // session's.
    const QVariantMap options{{QStringLiteral("handle_token"), token}, {QStringLiteral("session_handle_token"), token}};
    m_requests.call(kInterface, QStringLiteral("CreateSession"), {options}, token, [this](uint code, const QVariantMap& results) {
        if (m_state != State::Asking)
            return;
        // A string in the portal's description, an object path in some of its versions.
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        const QString session = handle.userType() == qMetaTypeId<QDBusObjectPath>()
            ? handle.value<QDBusObjectPath>().path()
            : handle.toString();
        // Success without a session handle is a failure too, as there would be nothing to bind in.
        // A cancel by the user carries no "error" text, so the problem then reads "refused".
        if (code != 0 || session.isEmpty()) {
            const QString why = results.value(QStringLiteral("error")).toString();
            qCInfo(lcPlatform).noquote() << "the desktop's shortcut portal gave no session:"
                                         << (why.isEmpty() ? QStringLiteral("refused") : why);
            setState(State::Unbound, why.isEmpty() ? QStringLiteral("refused") : why);
            return;
        }
        m_session = session;
        bind();
    });
    return true;
}

void PortalHotKeyGrab::bind()
{
    // Connected before the shortcut is asked for; onActivated() ignores what arrives until the
    // state is Bound.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
    const QString token = m_requests.nextToken();
    const QList<Shortcut> shortcuts{
        {QString::fromLatin1(kShortcutId),
         {{QStringLiteral("description"), tr("Ouvrir ou fermer le panneau de Zarn+")},
          {QStringLiteral("preferred_trigger"), QStringLiteral("ALT+space")}}}};
    m_requests.call(kInterface, QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts), QString(),
             QVariantMap{{QStringLiteral("handle_token"), token}}},
            token, [this](uint code, const QVariantMap& results) {
                if (m_state != State::Asking)
                    return;
                // When the results hold no "shortcuts" the cast gives an empty list, so our id
                // isn't found and the key counts as refused.
                const QList<Shortcut> bound = qdbus_cast<QList<Shortcut>>(results.value(QStringLiteral("shortcuts")));
                const auto ours = std::find_if(bound.begin(), bound.end(), [](const Shortcut& shortcut) {
                    return shortcut.id == QLatin1String(kShortcutId);
                });
                if (code != 0 || ours == bound.end()) {
                    qCInfo(lcPlatform) << "the desktop's shortcut portal bound no key for the panel";
                    setState(State::Unbound, QStringLiteral("refused"));
                    return;
                }
                // The trigger sent was only a preference; the one kept is what the desktop
                // reports.
                m_trigger = ours->properties.value(QStringLiteral("trigger_description")).toString();
                setState(State::Bound);
            });
}

void PortalHotKeyGrab::unregisterKey()
{
    m_bus.disconnect(kService, kPath, kInterface, QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
    // The session's path is set once CreateSession has succeeded; before that there is nothing to
    // close. The reply to Close isn't awaited.
    if (!m_session.isEmpty()) {
        m_bus.asyncCall(QDBusMessage::createMethodCall(kService, m_session, QStringLiteral("org.freedesktop.portal.Session"),
                                                       QStringLiteral("Close")));
        m_session.clear();
    }
    setState(State::Unbound);
}

} // namespace zarn
