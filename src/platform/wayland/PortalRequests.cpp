/*
 * Matches the portal's late answers to the calls that asked for them. call() stores a callback
 * under the path its Request object will have, and the first of three things takes it out and runs
 * it: the Response signal, an error of the call itself, or dropAll() when the portal's owner
 * changes. Version questions go a separate way, as plain property reads of which only the latest
 * is answered. Destruction only stops the listening, so owners must answer their own callers.
 */
#include "platform/wayland/PortalRequests.h"

#include "platform/Logging.h"

#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace zarn {

namespace {
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kResponse = QStringLiteral("Response");
} // namespace

const QString PortalRequests::kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalRequests::kPath = QStringLiteral("/org/freedesktop/portal/desktop");

PortalRequests::PortalRequests(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus)) {}

PortalRequests::~PortalRequests()
{
    for (auto it = m_pending.keyBegin(); it != m_pending.keyEnd(); ++it)
        stopListening(*it);
}

QString PortalRequests::nextToken() { return QStringLiteral("zarnplus%1").arg(++m_tokens); }

void PortalRequests::stopListening(const QString& path)
{
    m_bus.disconnect(kService, path, kRequest, kResponse, this, SLOT(onResponse(QDBusMessage)));
}

// The token must be the one the arguments carry as "handle_token": the portal builds the Request's
// path from it, and another token would leave the answer unheard. It must also be new, since the
// path is the key in m_pending.
void PortalRequests::call(const QString& interface, const QString& method, const QList<QVariant>& arguments,
                          const QString& token, Answered answered)
{
    // The Request object's path follows from our bus name and the token; it is listened to before
    // the call, so that a quick answer is not missed.
    QString sender = m_bus.baseService().mid(1);
    // A bus name of ":1.42" loses its colon and becomes "1_42", so the token "zarnplus1" gives
    // "/org/freedesktop/portal/desktop/request/1_42/zarnplus1".
    sender.replace(u'.', u'_');
    const QString path = QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token);
    m_pending.insert(path, std::move(answered));
    m_bus.connect(kService, path, kRequest, kResponse, this, SLOT(onResponse(QDBusMessage)));
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
    message.setArguments(arguments);
    // The 10 seconds apply to the call's own return, not to the Response, so the user may take
    // longer over a dialog.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, 10000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, path](QDBusPendingCallWatcher* pending) {
        pending->deleteLater();
        // A successful return only means that the request was accepted; the callback stays in
        // m_pending for the Response.
        if (!pending->isError())
            return;
        stopListening(path);
        // take() gives an empty function when the request has already been answered or dropped,
        // which keeps the callback from running twice.
        if (auto answered = m_pending.take(path))
            answered(kEnded, {{QStringLiteral("error"), pending->error().message()},
                              {QStringLiteral("errorName"), pending->error().name()}});
    });
}

void PortalRequests::dropAll(const QString& why)
{
    // The table is emptied before any callback runs, so a callback may make a new call without
    // disturbing this loop or having that call dropped with the others.
    const auto pending = std::exchange(m_pending, {});
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        stopListening(it.key());
        it.value()(kEnded, {{QStringLiteral("error"), why}});
    }
}

void PortalRequests::onResponse(const QDBusMessage& message)
{
    const QString path = message.path();
    // A request has one Response, so the match rule and the entry go before the callback runs.
    stopListening(path);
    const Answered answered = m_pending.take(path);
    if (!answered)
        return;
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2) {
        answered(kEnded, {{QStringLiteral("error"), QStringLiteral("the portal's answer is malformed")}});
        return;
    }
    // Only the outer map is decoded here; a structure inside it, such as a picked colour, reaches
    // the callback as a QDBusArgument.
    answered(arguments.at(0).toUInt(), qdbus_cast<QVariantMap>(arguments.at(1)));
}

bool PortalRequests::nobodyAnswers(const QString& errorName)
{
    return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
           || errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

bool PortalRequests::notOffered(const QString& errorName)
{
    // Reading the version of an interface the portal lacks can fail as an unknown property or as
    // invalid arguments, depending on the service, so these count as well. A timeout matches
    // neither this nor nobodyAnswers().
    return errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")
           || errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface")
           || errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownObject")
           || errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownProperty")
           || errorName == QLatin1String("org.freedesktop.DBus.Error.InvalidArgs");
}

void PortalRequests::probeVersion(const QString& interface, QObject* context, Probed probed)
{
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    // The watcher belongs to the context, so the question dies with it.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, 10000), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [this, probe = ++m_probes, interface, probed = std::move(probed)](QDBusPendingCallWatcher* pending) {
                         pending->deleteLater();
                         // If the portal returns while question 1 is open, question 2 raises
                         // m_probes to 2 and the answer to 1 is dropped. The counter is shared by
                         // all interfaces asked about through this object.
                         if (probe != m_probes)
                             return;
                         const QDBusPendingReply<QDBusVariant> reply = *pending;
                         if (reply.isError()) {
                             qCInfo(lcPlatform).noquote()
                                 << "the desktop portal's" << interface << "interface:" << reply.error().message();
                             probed(std::nullopt, reply.error().name());
                             return;
                         }
                         // A version that isn't a number gives no version and an empty error name,
                         // which callers can tell from a failed read.
                         bool isNumber = false;
                         const uint version = reply.value().variant().toUInt(&isNumber);
                         probed(isNumber ? std::optional<uint>(version) : std::nullopt, QString());
                     });
}

void PortalRequests::watchPortal(std::function<void()> cameOrWent)
{
    // A new watch replaces the former one, so a single callback is told of each change.
    delete m_watcher;
    m_watcher = new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this, cameOrWent = std::move(cameOrWent)](const QString&, const QString& oldOwner, const QString&) {
                // A portal that went away never answers what it was given.
                if (!oldOwner.isEmpty() && isWaiting())
                    dropAll(QStringLiteral("the desktop portal went away"));
                // Runs after the dropped requests were answered, so a probe started here isn't
                // among them.
                cameOrWent();
            });
}

} // namespace zarn
