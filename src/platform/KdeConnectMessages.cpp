/*
 * Reads and sends a phone's text messages through the KDE Connect daemon, with D-Bus calls that
 * mostly block the calling thread. device() finds a reachable paired device, and its id then goes
 * into the object path used by threads(), thread(), reply() and send(). A single thread arrives as
 * signals, which ThreadCollector gathers while thread() runs a local event loop. D-Bus errors
 * become a KdeConnectProblem through problemOf(). The one state shared between calls is m_asked,
 * the devices already asked for their threads, guarded by m_mutex.
 */
#include "platform/KdeConnectMessages.h"

#include "platform/Logging.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace zarn {

namespace kdeconnect {

// One address of a message: the daemon wraps each in a structure of its own.
struct Address {
    QString address;
};

// Writes the one-field structure "(s)"; a bare string would have another D-Bus signature.
QDBusArgument& operator<<(QDBusArgument& argument, const Address& address)
{
    argument.beginStructure();
    argument << address.address;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Address& address)
{
    argument.beginStructure();
    argument >> address.address;
    argument.endStructure();
    return argument;
}

// The static's initializer runs once even when several threads arrive together. Qt can marshal
// these types inside variants and lists only after they are registered, so this has to come before
// the first such message is built or read.
void registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<Address>();
        qDBusRegisterMetaType<QList<Address>>();
        qDBusRegisterMetaType<KdeConnectAttachment>();
        qDBusRegisterMetaType<QList<KdeConnectAttachment>>();
        qDBusRegisterMetaType<KdeConnectMessage>();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace kdeconnect

namespace {

// A call to the daemon that never starts it: where KDE Connect is installed the bus would start
// kdeconnectd for the first read, which then announces this computer on the network and outlives
// the session, and a daemon the user stopped would be back two seconds later instead of said.
QDBusMessage kdeCall(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(KdeConnectMessages::kService, path, interface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false);
    return message;
}

QDBusMessage kdeConversationsCall(const QString& device, const QString& method, const QVariantList& arguments = {})
{
    return kdeCall(KdeConnectMessages::kDevicePathPrefix + device, KdeConnectMessages::kConversationsInterface, method,
                   arguments);
}

// An error reply, including the one Qt makes up when a call times out, counts as no answer.
bool kdeAnswered(const QDBusMessage& reply) { return reply.type() == QDBusMessage::ReplyMessage; }

// A device id becomes part of an object path: only what a path allows.
bool isDevicePathSafe(const QString& id)
{
    // && binds tighter than ||, so this reads as an ASCII letter or digit, or an underscore.
    // "a1_b" passes; "a-b", "a/b" and "é" do not, and neither does an empty id, which would leave
    // the path ending in a slash.
    return !id.isEmpty()
        && std::all_of(id.begin(), id.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128 || c == u'_'; });
}

// Collects one thread's messages as the daemon sends them after requestConversation. The daemon
// says how many messages of the thread it knows (conversationLoaded) as soon as the phone's answer
// comes, before it sends the older ones of them from its cache: the thread is whole once that many
// (at most the number asked) came, or when the rest stops coming. Lives on the thread that waits.
class ThreadCollector : public QObject {
    Q_OBJECT
public:
    // How long the messages the daemon announced may keep coming after its count.
    static constexpr int kSettleMs = 2000;

    // The loop is kept by reference and must outlive the collector. It is left either when the
    // thread is whole or when the settle timer fires.
    ThreadCollector(qint64 threadId, int count, QEventLoop& loop) : m_threadId(threadId), m_count(count), m_loop(loop)
    {
        m_settle.setSingleShot(true);
        m_settle.setInterval(kSettleMs);
        connect(&m_settle, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    }
    QList<KdeConnectMessage> messages;
    bool loaded = false;

    // Before the daemon's count comes, m_expected is still 0, so `loaded` is what keeps an empty
    // collection from passing as whole.
    bool isWhole() const { return loaded && messages.size() >= m_expected; }

public slots:
    // Takes one message signal. Signals for other threads of the same device arrive here too and
    // are dropped, as is whatever does not parse. Messages may come before or after the count, so
    // both slots test for wholeness.
    void message(const QDBusVariant& value)
    {
        const std::optional<KdeConnectMessage> parsed = KdeConnectMessages::parseMessage(value.variant());
        if (!parsed || parsed->threadId != m_threadId)
            return;
        // The same message may come twice (cached, then from the phone).
        const auto same = std::find_if(messages.begin(), messages.end(), [&](const KdeConnectMessage& kept) {
            return kept.uid == parsed->uid;
        });
        // Replacing in place keeps one entry per uid. Appending the repeat would raise the size
        // and end the wait with a message still missing.
        if (same != messages.end())
            *same = *parsed;
        else
            messages.append(*parsed);
        if (isWhole())
            m_loop.quit();
    }
    // Takes the daemon's count for a thread and either ends the wait or gives the remaining
    // messages kSettleMs to come.
    void finished(qint64 threadId, quint64 known)
    {
        if (threadId != m_threadId)
            return;
        loaded = true;
        // With 20 asked and 50 known, 20 are expected; with 7 known, 7. A negative count is raised
        // to 0 before the cast, which would otherwise make it huge, and the minimum is taken in 64
        // bits so that the result fits an int. Nothing known means 0 expected, and the thread is
        // whole at once.
        m_expected = int(std::min<quint64>(known, quint64(std::max(m_count, 0))));
        if (isWhole())
            m_loop.quit();
        else
            m_settle.start();
    }

private:
    qint64 m_threadId;
    int m_count;
    int m_expected = 0;
    QEventLoop& m_loop;
    QTimer m_settle;
};

} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const KdeConnectAttachment& attachment)
{
    argument.beginStructure();
    // The order gives the "(xsss)" that ends the signature parseMessage() checks, so the fields
    // must be written and read in this same order.
    argument << attachment.partId << attachment.mimeType << attachment.thumbnail << attachment.uniqueIdentifier;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, KdeConnectAttachment& attachment)
{
    argument.beginStructure();
    argument >> attachment.partId >> attachment.mimeType >> attachment.thumbnail >> attachment.uniqueIdentifier;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const KdeConnectMessage& message)
{
    // A message may be marshalled before any KdeConnectMessages object has registered the types.
    kdeconnect::registerTypes();
    QList<kdeconnect::Address> addresses;
    for (const QString& address : message.addresses)
        addresses.append({address});
    argument.beginStructure();
    // Field by field this is the signature in parseMessage(): event i, body s, addresses a(s),
    // dateMs x, type i, read i, threadId x, uid i, subId x, attachments a(xsss). A field added,
    // moved or given another width here has to change there and in the reading operator too.
    argument << message.event << message.body << addresses << message.dateMs << message.type << message.read
             << message.threadId << message.uid << message.subId << message.attachments;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, KdeConnectMessage& message)
{
    QList<kdeconnect::Address> addresses;
    argument.beginStructure();
    argument >> message.event >> message.body >> addresses >> message.dateMs >> message.type >> message.read
        >> message.threadId >> message.uid >> message.subId >> message.attachments;
    argument.endStructure();
    // The target may already hold addresses; without this the new ones would be added to them.
    message.addresses.clear();
    for (const kdeconnect::Address& address : addresses)
        message.addresses << address.address;
    return argument;
}

KdeConnectMessages::KdeConnectMessages(QDBusConnection bus) : m_bus(std::move(bus)) { kdeconnect::registerTypes(); }

// Sorts a D-Bus error name by what is gone: the daemon, the device's object, or neither. A call
// that timed out (NoReply) is in neither group and gives Failed.
KdeConnectProblem KdeConnectMessages::problemOf(const QString& dbusErrorName)
{
    if (dbusErrorName == u"org.freedesktop.DBus.Error.ServiceUnknown"
        || dbusErrorName == u"org.freedesktop.DBus.Error.NameHasNoOwner"
        || dbusErrorName == u"org.freedesktop.DBus.Error.Disconnected"
        || dbusErrorName.startsWith(u"org.freedesktop.DBus.Error.Spawn"))
        return KdeConnectProblem::DaemonNotRunning;
    // The device's object goes with the device.
    if (dbusErrorName == u"org.freedesktop.DBus.Error.UnknownObject"
        || dbusErrorName == u"org.freedesktop.DBus.Error.UnknownMethod")
        return KdeConnectProblem::DeviceUnreachable;
    return KdeConnectProblem::Failed;
}

// Accepts a message in three forms: already converted, still raw D-Bus data, or either of these
// inside one QDBusVariant. Anything else gives none.
std::optional<KdeConnectMessage> KdeConnectMessages::parseMessage(const QVariant& value)
{
    QVariant inner = value;
    if (inner.metaType() == QMetaType::fromType<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    if (inner.metaType() == QMetaType::fromType<KdeConnectMessage>())
        return inner.value<KdeConnectMessage>();
    if (inner.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = inner.value<QDBusArgument>();
    // The extraction operators report no mismatch, so the layout is checked before the first field
    // is read; otherwise a different structure would yield a message of wrong or default values.
    if (argument.currentSignature() != QLatin1String("(isa(s)xiixixa(xsss))"))
        return std::nullopt;
    KdeConnectMessage message;
    argument >> message;
    return message;
}

// Gives the first reachable device in the daemon's order, so with two phones in reach the second
// is not used. Each failure goes through `gone`, which also empties m_asked.
std::expected<QString, KdeConnectProblem> KdeConnectMessages::device() const
{
    // Whatever went, its threads are asked for again once it is back.
    const auto gone = [this](KdeConnectProblem problem) {
        // The lock covers only the set and is not held during a bus call, so a slow daemon doesn't
        // block other threads on it.
        const std::lock_guard lock(m_mutex);
        m_asked.clear();
        return std::unexpected(problem);
    };
    if (!m_bus.isConnected())
        return gone(KdeConnectProblem::DaemonNotRunning);
    // Paired devices, then those of them reachable now.
    QStringList lists[2];
    for (int reachable = 0; reachable < 2; ++reachable) {
        // The first argument is false on the first pass and true on the second, which restricts
        // the answer to reachable devices.
        const QDBusMessage answer = m_bus.call(kdeCall(kDaemonPath, kDaemonInterface, QStringLiteral("devices"),
                                                       {bool(reachable), true}),
                                               QDBus::Block, kCallTimeoutMs);
        if (!kdeAnswered(answer))
            return gone(problemOf(answer.errorName()));
        for (const QString& id : answer.arguments().value(0).toStringList()) {
            if (isDevicePathSafe(id))
                lists[reachable] << id;
        }
    }
    // The order of the tests tells the two cases apart: with no paired device both lists are
    // empty, and the second test alone would call that an unreachable phone. Ids refused by
    // isDevicePathSafe() were left out of both lists.
    if (lists[0].isEmpty())
        return gone(KdeConnectProblem::NoDevicePaired);
    if (lists[1].isEmpty())
        return gone(KdeConnectProblem::DeviceUnreachable);
    return lists[1].first();
}

// Returns what the daemon holds now, newest first, and may ask the phone for more without waiting
// for it. An empty list is therefore a success, and a later read can be fuller.
std::expected<QList<KdeConnectMessage>, KdeConnectProblem> KdeConnectMessages::threads(const QString& device) const
{
    if (!isDevicePathSafe(device))
        return std::unexpected(KdeConnectProblem::NoDevicePaired);
    const QDBusMessage answer = m_bus.call(kdeConversationsCall(device, QStringLiteral("activeConversations")), QDBus::Block,
                                           kCallTimeoutMs);
    if (!kdeAnswered(answer)) {
        const std::lock_guard lock(m_mutex);
        // Only this device is forgotten, so its next successful read asks for all its threads
        // again.
        m_asked.remove(device);
        return std::unexpected(problemOf(answer.errorName()));
    }
    QList<KdeConnectMessage> latest;
    const QVariant list = answer.arguments().value(0);
    QVariantList values;
    // The list can arrive as raw D-Bus data or already converted to variants; both end up in
    // `values`.
    if (list.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const QDBusArgument argument = list.value<QDBusArgument>();
        argument >> values;
    } else {
        values = list.toList();
    }
    // One unreadable entry is skipped and counted, so it doesn't cost the other threads.
    int malformed = 0;
    for (const QVariant& value : values) {
        if (std::optional<KdeConnectMessage> message = parseMessage(value))
            latest.append(std::move(*message));
        else
            ++malformed;
    }
    if (malformed > 0)
        qCWarning(lcPlatform) << "KDE Connect gave" << malformed << "threads that are not messages";
    // The daemon keeps what the phone sent; a phone just seen, or one the daemon knows nothing of
    // (a daemon started again), is asked for all its threads, for the next read. Every 2 s it made
    // the phone send them all again.
    bool ask = latest.isEmpty();
    {
        // The test and the insertion share one lock, so two simultaneous reads can't both find the
        // device missing and both ask. The block ends before the bus call below.
        const std::lock_guard lock(m_mutex);
        if (!m_asked.contains(device)) {
            m_asked.insert(device);
            ask = true;
        }
    }
    // Sent without waiting for a reply. While the list stays empty this is repeated at each read;
    // once it has threads, it is sent only for a device not yet in m_asked.
    if (ask)
        m_bus.call(kdeConversationsCall(device, QStringLiteral("requestAllConversationThreads")), QDBus::NoBlock);
    // Threads of the same date keep the daemon's order, so they don't swap places between reads.
    std::stable_sort(latest.begin(), latest.end(),
                     [](const KdeConnectMessage& a, const KdeConnectMessage& b) { return a.dateMs > b.dateMs; });
    return latest;
}

// Returns the newest `count` messages of a thread, oldest first. It listens, asks, then waits in a
// local event loop until the collector is whole or a timer ends the wait, so the calling thread
// goes on handling its other events meanwhile.
std::expected<QList<KdeConnectMessage>, KdeConnectProblem> KdeConnectMessages::thread(const QString& device, qint64 threadId,
                                                                                       int count) const
{
    if (!isDevicePathSafe(device))
        return std::unexpected(KdeConnectProblem::NoDevicePaired);
    // Declared before the collector, hence destroyed after it, since the collector keeps a
    // reference to it.
    QEventLoop loop;
    ThreadCollector collector(threadId, count, loop);
    const QString path = kDevicePathPrefix + device;
    // Connected before asking, so that no answer comes before anyone listens.
    QDBusConnection bus = m_bus;
    // Both signals carry a message in a variant, so one slot takes them, and a message seen
    // through both is merged by its uid.
    for (const char* signal : {"conversationCreated", "conversationUpdated"})
        bus.connect(kService, path, kConversationsInterface, QString::fromLatin1(signal), &collector,
                    SLOT(message(QDBusVariant)));
    bus.connect(kService, path, kConversationsInterface, QStringLiteral("conversationLoaded"), &collector,
                SLOT(finished(qint64, quint64)));
    const QDBusMessage answer = bus.call(kdeConversationsCall(device, QStringLiteral("requestConversation"),
                                                    {threadId, 0, count}),
                                         QDBus::Block, kCallTimeoutMs);
    std::expected<QList<KdeConnectMessage>, KdeConnectProblem> result = std::unexpected(KdeConnectProblem::Failed);
    if (!kdeAnswered(answer)) {
        result = std::unexpected(problemOf(answer.errorName()));
    } else {
        // Bounds the whole wait, including the case where the count never comes and the settle
        // timer never starts. The loop is the timer's context object, so returning earlier cancels
        // it.
        QTimer::singleShot(kThreadTimeoutMs, &loop, &QEventLoop::quit);
        // A quit() called before exec() has no effect, so entering the loop with the thread
        // already whole would mean waiting for a timer.
        if (!collector.isWhole())
            loop.exec();
        // Once the count has come, an incomplete thread is still accepted: if 20 were expected and
        // 18 came before the settle time ran out, those 18 are returned.
        if (collector.loaded) {
            QList<KdeConnectMessage> messages = std::move(collector.messages);
            std::stable_sort(messages.begin(), messages.end(),
                             [](const KdeConnectMessage& a, const KdeConnectMessage& b) { return a.dateMs < b.dateMs; });
            // The list is in ascending order, so the surplus is cut from the front: 25 messages
            // with a count of 20 lose the 5 oldest.
            if (messages.size() > count)
                messages.remove(0, messages.size() - count);
            result = std::move(messages);
        } else {
            // The phone went quiet midway: what came is not the thread.
            result = std::unexpected(KdeConnectProblem::DeviceUnreachable);
        }
    }
    // Takes back the same subscriptions, with the same arguments, after success and failure alike,
    // before the collector goes out of scope.
    for (const char* signal : {"conversationCreated", "conversationUpdated"})
        bus.disconnect(kService, path, kConversationsInterface, QString::fromLatin1(signal), &collector,
                       SLOT(message(QDBusVariant)));
    bus.disconnect(kService, path, kConversationsInterface, QStringLiteral("conversationLoaded"), &collector,
                   SLOT(finished(qint64, quint64)));
    return result;
}

// None means that the daemon answered the call, not that the phone has sent the text. The empty
// list stands in the last argument's place, as the call carries nothing but text.
std::optional<KdeConnectProblem> KdeConnectMessages::reply(const QString& device, qint64 threadId, const QString& text) const
{
    if (!isDevicePathSafe(device))
        return KdeConnectProblem::NoDevicePaired;
    const QDBusMessage answer = m_bus.call(
        kdeConversationsCall(device, QStringLiteral("replyToConversation"), {threadId, text, QVariant::fromValue(QVariantList())}),
        QDBus::Block, kCallTimeoutMs);
    return kdeAnswered(answer) ? std::nullopt : std::optional(problemOf(answer.errorName()));
}

std::optional<KdeConnectProblem> KdeConnectMessages::send(const QString& device, const QStringList& addresses,
                                                          const QString& text) const
{
    if (!isDevicePathSafe(device))
        return KdeConnectProblem::NoDevicePaired;
    // Each address becomes a variant holding an Address structure, the form registerTypes() taught
    // Qt to marshal; plain strings would reach the daemon with another signature.
    QVariantList wrapped;
    for (const QString& address : addresses)
        wrapped << QVariant::fromValue(kdeconnect::Address{address});
    const QDBusMessage answer = m_bus.call(kdeConversationsCall(device, QStringLiteral("sendWithoutConversation"),
                                                      {wrapped, text, QVariant::fromValue(QVariantList())}),
                                           QDBus::Block, kCallTimeoutMs);
    // As in reply(), none says only that the daemon answered.
    return kdeAnswered(answer) ? std::nullopt : std::optional(problemOf(answer.errorName()));
}

} // namespace zarn

#include "KdeConnectMessages.moc"
