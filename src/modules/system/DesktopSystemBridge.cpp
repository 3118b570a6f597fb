/*
 * Answers the quick settings from the services of a Linux desktop. Calls that would block (sound
 * server, appearance, window manager, battery files) run on a pool thread through
 * QtConcurrent::run, while NetworkManager and logind are asked with asynchronous messages on
 * m.systemBus. Both are awaited, so the calling thread stays free meanwhile. A failed read becomes
 * an empty value or a default, a failed switch a log line, and a failed command a translated text
 * for the user. The methods keep nothing between calls but the dependencies in m, and some read m
 * again after an await, so the bridge must outlive its running tasks.
 */
#include "modules/system/DesktopSystemBridge.h"

#include "modules/system/MonitorProbe.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorodbuspendingcall.h>
#include <qcoro/qcorofuture.h>

#include <time.h>

namespace zarn {

namespace {

// The threshold is set at warnings, so the qCInfo lines below stay silent unless a logging rule
// turns them on; the qCWarning in lockScreen() shows by default.
Q_LOGGING_CATEGORY(lcQuickSettings, "zarn.system.quicksettings", QtWarningMsg)

const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// The value of a device's "DeviceType" property that wifiDevice() looks for.
constexpr uint kWifiDeviceType = 2;

// A monitor clock is needed to build the battery reader; it reads nothing of it.
class IdleClock final : public Clock {
public:
    Instant now() const override { return {}; }
    QDateTime wallNow() const override { return QDateTime::currentDateTime(); }
    int pendingCount() const override { return 0; }

protected:
    // Nothing armed on this clock ever fires, which agrees with a pendingCount() of zero.
    void arm(const std::shared_ptr<detail::ScheduledEntry>&, Duration, Duration) override {}
    void disarm(quint64) override {}
};

} // namespace

DesktopSystemBridge::DesktopSystemBridge(Dependencies dependencies) : m(std::move(dependencies)) {}

DesktopSystemBridge::~DesktopSystemBridge() = default;

QCoro::Task<std::optional<VolumeState>> DesktopSystemBridge::volumeState()
{
    // The worker gets its own copy of the time-out, so it touches no member from the pool thread.
    auto reading = QtConcurrent::run([timeout = m.timeout] { return desktop::readSinkVolume(timeout); });
    co_return co_await reading;
}

QCoro::Task<> DesktopSystemBridge::setVolume(qint64 level)
{
    // The level is clamped in the capture, on the calling thread, so the worker receives a value
    // already in range.
    auto writing = QtConcurrent::run([timeout = m.timeout, level = clampLevel(level)] {
        return desktop::writeSinkVolume(level, timeout);
    });
    if (!co_await writing)
        qCInfo(lcQuickSettings) << "the sound server did not take the volume";
}

QCoro::Task<> DesktopSystemBridge::setMuted(bool muted)
{
    auto writing = QtConcurrent::run([timeout = m.timeout, muted] { return desktop::writeSinkMute(muted, timeout); });
    if (!co_await writing)
        qCInfo(lcQuickSettings) << "the sound server did not take the mute";
}

QCoro::Task<bool> DesktopSystemBridge::isDarkMode()
{
    auto reading = QtConcurrent::run([] { return desktop::readDarkAppearance(); });
    const std::optional<bool> dark = co_await reading;
    // An appearance that cannot be read counts as light.
    co_return dark.value_or(false);
}

QCoro::Task<> DesktopSystemBridge::toggleDarkMode()
{
    // Reading and writing share one worker, so the value written is the opposite of the one just
    // read. An unreadable scheme ends the && early and nothing is written; that case and a failed
    // write give the same log line.
    auto toggling = QtConcurrent::run([] {
        const std::optional<bool> dark = desktop::readDarkAppearance();
        return dark && desktop::writeDarkAppearance(!*dark);
    });
    if (!co_await toggling)
        qCInfo(lcQuickSettings) << "no colour scheme to switch (org.gnome.desktop.interface)";
}

// Reads one property of a NetworkManager object. The strings are taken by value because a
// coroutine's frame keeps its own copies, which stay valid across the await even when the caller
// passed temporaries.
QCoro::Task<std::optional<QVariant>> DesktopSystemBridge::property(QString path, QString interface, QString name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(kNetworkManager, path, kProperties, QStringLiteral("Get"));
    get << interface << name;
    QDBusPendingCall asking = m.systemBus.asyncCall(get, int(m.timeout.count()));
    const QDBusMessage reply = co_await asking;
    // A refusal or a time-out arrives as an error message. The emptiness check has to come before
    // first(), which needs at least one argument.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return std::nullopt;
    // Get wraps its answer in a D-Bus variant. If the argument is of another type, the result is
    // an engaged optional holding an invalid QVariant, so callers still have to check what is
    // inside.
    co_return reply.arguments().first().value<QDBusVariant>().variant();
}

// Asks for the device list, then goes through it one device at a time and returns the interface
// name of the first Wi-Fi device that has one. The time-out applies to each call, not to the whole
// search.
QCoro::Task<std::optional<QString>> DesktopSystemBridge::wifiDevice()
{
    if (!m.systemBus.isConnected())
        co_return std::nullopt;
    QDBusMessage list = QDBusMessage::createMethodCall(kNetworkManager, kNetworkManagerPath, kNetworkManager,
                                                       QStringLiteral("GetDevices"));
    QDBusPendingCall listing = m.systemBus.asyncCall(list, int(m.timeout.count()));
    const QDBusMessage reply = co_await listing;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return std::nullopt;
    // An array of object paths comes as a QDBusArgument that has yet to be unpacked. With anything
    // else the list stays empty and the search ends without a device.
    const auto argument = reply.arguments().first().value<QDBusArgument>();
    QList<QDBusObjectPath> devices;
    if (argument.currentType() == QDBusArgument::ArrayType)
        argument >> devices;
    // The list lives in the coroutine's frame, so the reference to the device holds across the
    // awaits in the loop.
    for (const QDBusObjectPath& device : std::as_const(devices)) {
        auto typing = property(device.path(), kDeviceInterface, QStringLiteral("DeviceType"));
        const std::optional<QVariant> type = co_await typing;
        // A device that does not tell its type is passed over without ending the search; an
        // invalid variant gives 0 here, which is not the Wi-Fi type.
        if (!type || type->toUInt() != kWifiDeviceType)
            continue;
        auto naming = property(device.path(), kDeviceInterface, QStringLiteral("Interface"));
        const std::optional<QVariant> name = co_await naming;
        if (name && !name->toString().isEmpty())
            co_return name->toString();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<bool>> DesktopSystemBridge::airportPower(QString)
{
    // NetworkManager switches the radio of every Wi-Fi device at once.
    if (!m.systemBus.isConnected())
        co_return std::nullopt;
    auto reading = property(kNetworkManagerPath, kNetworkManager, QStringLiteral("WirelessEnabled"));
    const std::optional<QVariant> enabled = co_await reading;
    // toBool() would turn an invalid or foreign value into false, and an unknown state would then
    // look like a radio switched off.
    if (!enabled || enabled->typeId() != QMetaType::Bool)
        co_return std::nullopt;
    co_return enabled->toBool();
}

QCoro::Task<> DesktopSystemBridge::setAirportPower(QString, bool on)
{
    if (!m.systemBus.isConnected())
        co_return;
    QDBusMessage set = QDBusMessage::createMethodCall(kNetworkManager, kNetworkManagerPath, kProperties, QStringLiteral("Set"));
    // Set expects its value as a variant; a bare bool would be sent as type "b" and not match the
    // method's signature.
    set << kNetworkManager << QStringLiteral("WirelessEnabled") << QVariant::fromValue(QDBusVariant(on));
    QDBusPendingCall writing = m.systemBus.asyncCall(set, int(m.timeout.count()));
    const QDBusMessage reply = co_await writing;
    // A time-out ends here too, since Qt reports it as an error reply.
    if (reply.type() == QDBusMessage::ErrorMessage)
        qCInfo(lcQuickSettings) << "NetworkManager refused the Wi-Fi switch:" << reply.errorMessage();
}

QCoro::Task<std::optional<BatteryState>> DesktopSystemBridge::battery()
{
    // The sampler is built and used inside the worker, because its constructor and readBattery()
    // both read files. It keeps a reference to the clock, so the clock is declared first and
    // destroyed last.
    auto reading = QtConcurrent::run([root = m.sysRoot]() -> std::optional<BatteryState> {
        IdleClock clock;
        const MonitorSampler sampler(root, clock, std::make_unique<UnavailableSmcTransport>());
        const std::optional<BatteryReading> battery = sampler.readBattery();
        if (!battery)
            return std::nullopt;
        // A battery that is full or draining counts as not charging, even on mains power.
        return BatteryState{battery->percent, battery->state == BatteryReading::State::Charging};
    });
    co_return co_await reading;
}

QString DesktopSystemBridge::noNetworkService()
{
    return QCoreApplication::translate("System", "NetworkManager est absent : Zarn+ ne peut pas piloter le Wi-Fi.");
}

QString DesktopSystemBridge::noSessionService()
{
    return QCoreApplication::translate("System", "logind est absent : Zarn+ ne peut pas verrouiller la session.");
}

// An empty text means the desktop can be shown: services() stores it as "nothing missing" and
// showDesktop() returns it as success. The switch has no default, so a compiler can warn about a
// new enumerator.
QString DesktopSystemBridge::showingText(desktop::DesktopShowing found)
{
    switch (found) {
    case desktop::DesktopShowing::NoDisplay:
        return QCoreApplication::translate("System", "Aucun serveur X : Zarn+ ne peut pas montrer le bureau.");
    case desktop::DesktopShowing::NoWindowManager:
    case desktop::DesktopShowing::Unsupported:
        return QCoreApplication::translate("System", "Le gestionnaire de fenêtres ne sait pas montrer le bureau.");
    case desktop::DesktopShowing::Supported:
        break;
    }
    return {};
}

// True when the name has an owner now or when the bus lists it as startable. A failed or negative
// first answer leads on to the second question; a failure there counts as no service.
QCoro::Task<bool> DesktopSystemBridge::hasService(QString name)
{
    if (!m.systemBus.isConnected())
        co_return false;
    const QString bus = QStringLiteral("org.freedesktop.DBus");
    QDBusMessage owned = QDBusMessage::createMethodCall(bus, QStringLiteral("/org/freedesktop/DBus"), bus,
                                                        QStringLiteral("NameHasOwner"));
    owned << name;
    QDBusPendingCall asking = m.systemBus.asyncCall(owned, int(m.timeout.count()));
    const QDBusMessage reply = co_await asking;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() && reply.arguments().first().toBool())
        co_return true;
    // Not running yet, but started by the bus at the first call.
    QDBusMessage startable = QDBusMessage::createMethodCall(bus, QStringLiteral("/org/freedesktop/DBus"), bus,
                                                            QStringLiteral("ListActivatableNames"));
    QDBusPendingCall listing = m.systemBus.asyncCall(startable, int(m.timeout.count()));
    const QDBusMessage names = co_await listing;
    co_return names.type() == QDBusMessage::ReplyMessage && !names.arguments().isEmpty()
        && names.arguments().first().toStringList().contains(name);
}

QCoro::Task<SystemServices> DesktopSystemBridge::services()
{
    // All three checks are under way before the first await, since a QCoro task runs from the
    // moment it is called. The wait is thus about that of the slowest check and not the sum of the
    // three.
    auto showing = QtConcurrent::run([display = m.display] { return desktop::showingDesktopSupport(display); });
    auto network = hasService(kNetworkManager);
    auto login = hasService(kLogin);
    SystemServices missing;
    if (!co_await network)
        missing.wifi = noNetworkService();
    if (!co_await login)
        missing.lock = noSessionService();
    missing.desktop = showingText(co_await showing);
    co_return missing;
}

QCoro::Task<QString> DesktopSystemBridge::lockScreen()
{
    auto looking = hasService(kLogin);
    // Asking first lets an absent logind and one that refuses the lock give different texts. An
    // empty text means the session was locked.
    if (!co_await looking)
        co_return noSessionService();
    // "auto" is the caller's own session (or the user's graphical one).
    QDBusMessage lock = QDBusMessage::createMethodCall(kLogin, QStringLiteral("/org/freedesktop/login1/session/auto"),
                                                       QStringLiteral("org.freedesktop.login1.Session"),
                                                       QStringLiteral("Lock"));
    QDBusPendingCall locking = m.systemBus.asyncCall(lock, int(m.timeout.count()));
    const QDBusMessage reply = co_await locking;
    if (reply.type() == QDBusMessage::ReplyMessage)
        co_return QString();
    qCWarning(lcQuickSettings) << "logind did not lock the session:" << reply.errorName() << reply.errorMessage();
    co_return QCoreApplication::translate("System", "La session n'a pas été verrouillée : logind a refusé ou n'a pas répondu.");
}

QCoro::Task<QString> DesktopSystemBridge::showDesktop()
{
    // The toggle reports the same states as the support check, so a failure here reads like the
    // one services() gives.
    auto showing = QtConcurrent::run([display = m.display] { return desktop::toggleShowingDesktop(display); });
    co_return showingText(co_await showing);
}

// Completes at once; co_return is what makes this body a coroutine with a finished task to return.
QCoro::Task<> DesktopSystemBridge::emptyTrash() { co_return; }

// The places are looked up anew at each call. The base class's overload must be named in full
// because this override hides it.
QStringList DesktopSystemBridge::trashFolders() { return SystemBridge::trashFolders(m.trashPlaces()); }

double DesktopSystemBridge::uptime()
{
    // CLOCK_BOOTTIME also counts the time the machine was suspended, which CLOCK_MONOTONIC leaves
    // out on Linux. 90 s and 500000000 ns give 90.5; a failed call gives 0.
    timespec now{};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return 0;
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace zarn
