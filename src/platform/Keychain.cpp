#include "platform/Keychain.h"

#include "platform/Logging.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEventLoop>

#include <qt6keychain/keychain.h>

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <dlfcn.h>
#include <memory>

namespace zarn {

namespace {

KeychainError errorOf(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return {KeychainProblem::Unavailable, job.errorString()};
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return {KeychainProblem::Locked, job.errorString()};
    default:
        return {KeychainProblem::Failed, job.errorString()};
    }
}

// The secret service answers "not found" for an item of a locked collection, and qtkeychain reports
// some refusals as plain errors; asking the service itself tells a locked or missing keychain apart.
std::optional<KeychainError> serviceProblem()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString name = QStringLiteral("org.freedesktop.secrets");
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(name))
        return KeychainError{KeychainProblem::Unavailable,
                             QStringLiteral("no secret service on the session bus")};
    QDBusMessage get = QDBusMessage::createMethodCall(
        name, QStringLiteral("/org/freedesktop/secrets/aliases/default"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().value<QDBusVariant>().variant().toBool())
        return KeychainError{KeychainProblem::Locked, QStringLiteral("the keyring is locked")};
    return std::nullopt;
}

// The owner of the secret service's name now; empty when nobody owns it.
QString serviceOwner()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {};
    const QDBusReply<QString> owner = bus.interface()->serviceOwner(QStringLiteral("org.freedesktop.secrets"));
    return owner.isValid() ? owner.value() : QString();
}

// The secret service's client library (loaded by qtkeychain, when it is there) opens one
// connection to the service, and one session that wraps the secrets it sends, once per process.
// A keyring that restarted knows neither: every store then failed with "The session wrapping the
// secret does not exist" until the application was relaunched. Dropping them makes the next call
// open new ones with the keyring that now answers.
void dropSecretServiceSession()
{
    using Disconnect = void (*)();
    // Only a library already loaded: nothing is loaded for this.
    void* library = ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return;
    if (auto disconnect = reinterpret_cast<Disconnect>(::dlsym(library, "secret_service_disconnect"))) {
        disconnect();
        qCInfo(lcPlatform) << "keychain: the secret service changed hands; a new session is opened";
    }
    ::dlclose(library);
}

// Starts the job and waits for its answer on a local loop.
void runToEnd(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    // Never fall back to a plain-text file: a secret goes to the secret service or nowhere.
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    // Once it has answered, the secret service's client lets go of its D-Bus proxies, and GLib
    // frees what they subscribed with in idles on this thread. Run now, they cannot be lost: a
    // thread that ended before running its loop again lost that memory.
    GMainContext* context = g_main_context_get_thread_default();
    if (!context)
        context = g_main_context_default();
    for (int round = 0; round < 8 && g_main_context_pending(context); ++round)
        g_main_context_iteration(context, FALSE);
}

} // namespace

SecretServiceKeychain::SecretServiceKeychain()
{
    // The secret service's client registers GIO's D-Bus types on the keychain queue the first time
    // it runs, while the main thread may be registering the same types for the calendars' sources.
    // GLib's type system can deadlock when two threads register a type and its interfaces at once:
    // the launch then hung before its event loop in about one start out of ten. Registered here
    // first, on the main thread, they are only looked up on the queue.
    g_type_ensure(G_TYPE_DBUS_CONNECTION);
    g_type_ensure(G_TYPE_DBUS_PROXY);
    g_type_ensure(G_TYPE_DBUS_OBJECT_MANAGER_CLIENT);
    g_type_ensure(G_TYPE_DBUS_OBJECT_PROXY);
}

KeychainRead SecretServiceKeychain::read(const QString& service, const QString& account)
{
    followServiceOwner();
    QKeychain::ReadPasswordJob job(service);
    job.setKey(account);
    runToEnd(job);
    if (job.error() == QKeychain::EntryNotFound) {
        if (std::optional<KeychainError> problem = serviceProblem()) {
            qCWarning(lcPlatform) << "keychain read of" << service << account << "failed:" << problem->detail;
            return std::unexpected(*problem);
        }
        return std::optional<QString>();
    }
    if (job.error() != QKeychain::NoError) {
        qCWarning(lcPlatform) << "keychain read of" << service << account << "failed:" << job.errorString();
        // No keyring on the bus at all is said as such, not as an error of one.
        return std::unexpected(serviceProblem().value_or(errorOf(job)));
    }
    const QString text = job.textData();
    return text.isEmpty() ? std::optional<QString>() : std::optional<QString>(text);
}

KeychainWrite SecretServiceKeychain::write(const QString& service, const QString& account,
                                           const QString& value)
{
    followServiceOwner();
    // The secret service replaces an item with the same attributes in one store call.
    QKeychain::WritePasswordJob job(service);
    job.setKey(account);
    job.setTextData(value);
    runToEnd(job);
    if (job.error() != QKeychain::NoError) {
        qCWarning(lcPlatform) << "keychain write of" << service << account << "failed:" << job.errorString();
        return std::unexpected(serviceProblem().value_or(errorOf(job)));
    }
    return {};
}

KeychainWrite SecretServiceKeychain::remove(const QString& service, const QString& account)
{
    followServiceOwner();
    QKeychain::DeletePasswordJob job(service);
    job.setKey(account);
    runToEnd(job);
    if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound) {
        // A locked collection hides its items, so "nothing deleted" is then no success.
        if (std::optional<KeychainError> problem = serviceProblem()) {
            qCWarning(lcPlatform) << "keychain delete of" << service << account << "failed:" << problem->detail;
            return std::unexpected(*problem);
        }
        return {};
    }
    qCWarning(lcPlatform) << "keychain delete of" << service << account << "failed:" << job.errorString();
    return std::unexpected(serviceProblem().value_or(errorOf(job)));
}

void SecretServiceKeychain::followServiceOwner()
{
    const QString owner = serviceOwner();
    if (!m_owner.isEmpty() && owner != m_owner)
        dropSecretServiceSession();
    m_owner = owner;
}

KeychainRead MemoryKeychain::read(const QString& service, const QString& account)
{
    std::lock_guard lock(m_mutex);
    if (m_failure)
        return std::unexpected(*m_failure);
    const auto it = m_items.find({service, account});
    if (it == m_items.end() || it->second.isEmpty())
        return std::optional<QString>();
    return std::optional<QString>(it->second);
}

KeychainWrite MemoryKeychain::write(const QString& service, const QString& account, const QString& value)
{
    std::lock_guard lock(m_mutex);
    if (m_failure)
        return std::unexpected(*m_failure);
    m_items[{service, account}] = value;
    return {};
}

KeychainWrite MemoryKeychain::remove(const QString& service, const QString& account)
{
    std::lock_guard lock(m_mutex);
    if (m_failure)
        return std::unexpected(*m_failure);
    m_items.erase({service, account});
    return {};
}

void MemoryKeychain::setFailure(std::optional<KeychainError> failure)
{
    std::lock_guard lock(m_mutex);
    m_failure = std::move(failure);
}

int MemoryKeychain::itemCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_items.size());
}

} // namespace zarn
