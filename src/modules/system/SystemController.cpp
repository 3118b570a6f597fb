/*
 * Keeps the state the system tiles show, refreshes it from the bridge and carries out the user's
 * actions. startPolling launches a loop that reads everything once and then only the volume,
 * battery and uptime at each interval. Most actions change the shown state at once, ask the bridge
 * in a coroutine, then read the system back to correct it. The coroutines are started without
 * being awaited and can outlive the controller, so each holds a QPointer and checks it after a
 * wait before touching a member. A pending volume change is marked by a nonzero m_volumeTask,
 * which keeps the poll from overwriting it.
 */
#include "modules/system/SystemController.h"

#include <QCoreApplication>
#include <QPointer>

#include <array>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace zarn {

SystemController::SystemController(Clock& clock, std::unique_ptr<SystemBridge> bridge, QObject* parent)
    : QObject(parent), m_clock(clock), m_bridge(std::move(bridge))
{
}

// Coroutines still suspended are not waited for; when they resume, their QPointer is null and they
// leave.
SystemController::~SystemController() = default;

QVariant SystemController::batteryValue() const
{
    // An invalid QVariant reaches QML as undefined, which tells "no battery" apart from a battery
    // at 0.
    if (!m_battery)
        return {};
    return QVariantMap{{QStringLiteral("percent"), m_battery->percent},
                       {QStringLiteral("isCharging"), m_battery->isCharging}};
}

// MARK: - Fields

#define ZARN_SYSTEM_SETTER(name, field, type, signal)                                                                 \
    void SystemController::name(type value)                                                                           \
    {                                                                                                                 \
        if (field == value)                                                                                           \
            return;                                                                                                   \
        field = std::move(value);                                                                                     \
        emit signal();                                                                                                \
    }

// These setters store the value before emitting, so a slot that reads the property back sees the
// new one. An equal value emits nothing, so a poll that finds no change causes no updates.
ZARN_SYSTEM_SETTER(setIsDark, m_isDark, bool, isDarkChanged)
ZARN_SYSTEM_SETTER(setVolumeField, m_volume, qint64, volumeChanged)
ZARN_SYSTEM_SETTER(setIsMuted, m_isMuted, bool, isMutedChanged)
ZARN_SYSTEM_SETTER(setWifiOn, m_wifiOn, bool, wifiOnChanged)
ZARN_SYSTEM_SETTER(setBattery, m_battery, std::optional<BatteryState>, batteryChanged)
ZARN_SYSTEM_SETTER(setTrashSize, m_trashSize, std::optional<qint64>, trashSizeChanged)
ZARN_SYSTEM_SETTER(setUptime, m_uptime, double, uptimeChanged)
ZARN_SYSTEM_SETTER(setJustEmptied, m_justEmptied, bool, justEmptiedChanged)
ZARN_SYSTEM_SETTER(setIsEmptying, m_isEmptying, bool, isEmptyingChanged)

#undef ZARN_SYSTEM_SETTER

void SystemController::setWifiInterface(std::optional<QString> value)
{
    m_wifiInterface = std::move(value);
    // The signal follows the presence of a device, not its name: going from one interface to
    // another changes m_wifiInterface silently.
    if (m_hasWifi != m_wifiInterface.has_value()) {
        m_hasWifi = m_wifiInterface.has_value();
        emit hasWifiChanged();
    }
}

// Runs a change and emits servicesChanged at most once, if one of the four texts differs
// afterwards. Whatever feeds a reason, including m_hasWifi through wifiReason, has to be changed
// inside this call or the tiles keep the old text.
void SystemController::changeReasons(const std::function<void()>& change)
{
    const auto reasons = [this] { return std::array{wifiReason(), lockReason(), desktopReason(), soundReason()}; };
    const auto before = reasons();
    change();
    if (reasons() != before)
        emit servicesChanged();
}

namespace {

QString noSoundServer()
{
    return QCoreApplication::translate("System", "Aucun serveur de son ne répond : Zarn+ ne peut pas régler le volume.");
}

} // namespace

// A missing service outranks a missing device: its text is returned even when no Wi-Fi device was
// found either. The device text appears only when the services were read, none is missing for
// Wi-Fi and no interface is known.
QString SystemController::wifiReason() const
{
    // Before the first reading, nothing is known to be missing.
    if (!m_servicesRead || !m_services.wifi.isEmpty() || m_hasWifi)
        return m_services.wifi;
    return QCoreApplication::translate("System", "Aucun appareil Wi-Fi trouvé.");
}

// MARK: - Polling

void SystemController::startPolling()
{
    m_polling = std::make_unique<CancelSource>();
    pollLoop(m_polling->token());
}

// The loop checks its token only around its sleep, so a refresh already under way still runs to
// its end.
void SystemController::stopPolling() { m_polling.reset(); }

QCoro::Task<> SystemController::pollLoop(CancelToken token)
{
    QPointer<SystemController> self(this);
    auto full = refresh();
    co_await full;
    while (self && !token.isCancelled()) {
        // The pause starts when the previous reading has finished, so slow readings stretch the
        // period and never overlap within one loop.
        auto sleeping = m_clock.sleep(kPollInterval, token);
        co_await sleeping;
        if (!self || token.isCancelled())
            co_return;
        auto live = refreshLive();
        co_await live;
    }
}

QCoro::Task<> SystemController::refresh()
{
    QPointer<SystemController> self(this);
    // QCoro tasks start when called, so these three readings run side by side and are only
    // collected one after the other below.
    auto dark = m_bridge->isDarkMode();
    auto device = m_bridge->wifiDevice();
    auto services = m_bridge->services();
    const bool isDark = co_await dark;
    if (!self)
        co_return;
    setIsDark(isDark);
    SystemServices missing = co_await services;
    if (!self)
        co_return;
    changeReasons([&] {
        m_servicesRead = true;
        m_services = std::move(missing);
    });
    std::optional<QString> interface = co_await device;
    if (!self)
        co_return;
    changeReasons([&] { setWifiInterface(interface); });
    if (interface) {
        auto power = m_bridge->airportPower(*interface);
        const std::optional<bool> on = co_await power;
        if (!self)
            co_return;
        // Without an answer the switch keeps its last known position.
        if (on)
            setWifiOn(*on);
    }
    // The trash is measured here and after emptying, but not in refreshLive, since it means
    // walking whole directory trees.
    auto measuring = measureTrash();
    co_await measuring;
    if (!self)
        co_return;
    auto live = refreshLive();
    co_await live;
}

QCoro::Task<> SystemController::refreshLive()
{
    QPointer<SystemController> self(this);
    // While a change is pending the level is not read at all. The test is repeated after the wait:
    // if the user moves from 30 to 60 during the reading, storing the old 30 would also make
    // volumeTask write 30, because it sends m_volume as it is by then.
    if (m_volumeTask == 0) {
        auto reading = m_bridge->volumeState();
        const std::optional<VolumeState> state = co_await reading;
        if (!self)
            co_return;
        // No sound server: the level shown (50 at start) and the mute were never the system's;
        // the tiles say why instead of pretending.
        changeReasons([&] { m_soundReason = state ? QString() : noSoundServer(); });
        // A change that began meanwhile is on its way to the system: the reading is older.
        if (state && m_volumeTask == 0) {
            setVolumeField(state->volume);
            setIsMuted(state->isMuted);
        }
    }
    auto reading = m_bridge->battery();
    std::optional<BatteryState> battery = co_await reading;
    if (!self)
        co_return;
    // Unlike the volume, a missing battery reading is stored, so the battery disappears from the
    // state.
    setBattery(battery);
    setUptime(m_bridge->uptime());
}

QCoro::Task<> SystemController::measureTrash()
{
    QPointer<SystemController> self(this);
    const QStringList folders = m_bridge->trashFolders();
    // The walk runs on a pool thread to keep the interface responsive. It gets its own copy of the
    // list and calls a static function, so it needs nothing from the controller if that is
    // destroyed meanwhile.
    auto measuring = QtConcurrent::run([folders] { return SystemBridge::trashSize(folders); });
    const qint64 size = co_await measuring;
    if (self)
        setTrashSize(size);
}

// MARK: - Actions

void SystemController::toggleDarkMode()
{
    setIsDark(!m_isDark);
    toggleDarkTask();
}

QCoro::Task<> SystemController::toggleDarkTask()
{
    QPointer<SystemController> self(this);
    auto toggling = m_bridge->toggleDarkMode();
    co_await toggling;
    if (!self)
        co_return;
    // A refused change shows the real appearance again.
    auto reading = m_bridge->isDarkMode();
    const bool isDark = co_await reading;
    if (self)
        setIsDark(isDark);
}

void SystemController::setVolume(qint64 level)
{
    if (!m_soundReason.isEmpty())
        return;
    setVolumeField(SystemBridge::clampLevel(level));
    // Mirrors the bridge, where setting a level above 0 also unmutes the output.
    if (m_volume > 0 && m_isMuted)
        setIsMuted(false);
    m_volumeWait.reset();
    // The mark is set before the task starts, so no poll can slip in between. The token is taken
    // after the reset, so it belongs to this change and not to the one it replaces.
    m_volumeTask = ++m_lastVolumeTask;
    volumeTask(m_volumeTask, m_volumeWait.token());
}

QCoro::Task<> SystemController::volumeTask(quint64 id, CancelToken token)
{
    QPointer<SystemController> self(this);
    auto waiting = m_clock.sleep(kVolumeDebounce, token);
    co_await waiting;
    // A superseded task leaves without clearing m_volumeTask, which already holds the newer id. Of
    // three quick changes to 40, 45 and 50, only the last gets past this point and writes 50.
    if (!self || token.isCancelled())
        co_return;
    auto writing = m_bridge->setVolume(m_volume);
    co_await writing;
    // Only this task's own mark: a newer change still waiting must keep the poll from reading the
    // old level back over it.
    if (self && m_volumeTask == id)
        m_volumeTask = 0;
}

void SystemController::toggleMute()
{
    if (!m_soundReason.isEmpty())
        return;
    setIsMuted(!m_isMuted);
    // m_isMuted has already been flipped, so this passes the state wanted, not the former one.
    muteTask(m_isMuted);
}

QCoro::Task<> SystemController::muteTask(bool muted)
{
    QPointer<SystemController> self(this);
    auto writing = m_bridge->setMuted(muted);
    co_await writing;
    if (!self)
        co_return;
    auto reading = m_bridge->volumeState();
    const std::optional<VolumeState> state = co_await reading;
    if (!self)
        co_return;
    // A mute that can't be read back did not happen: the tile is not left lit over it.
    setIsMuted(state ? state->isMuted : !muted);
    changeReasons([&] { m_soundReason = state ? QString() : noSoundServer(); });
}

void SystemController::toggleWifi()
{
    if (!m_wifiInterface)
        return;
    setWifiOn(!m_wifiOn);
    wifiTask(*m_wifiInterface, m_wifiOn);
}

// The device is taken by value: a reference into m_wifiInterface could dangle once the coroutine
// is suspended and a refresh replaces it.
QCoro::Task<> SystemController::wifiTask(QString device, bool on)
{
    QPointer<SystemController> self(this);
    auto writing = m_bridge->setAirportPower(device, on);
    co_await writing;
    if (!self)
        co_return;
    auto reading = m_bridge->airportPower(device);
    const std::optional<bool> power = co_await reading;
    if (self && power)
        setWifiOn(*power);
}

void SystemController::lockScreen() { commandTask(m_bridge->lockScreen()); }

void SystemController::showDesktop() { commandTask(m_bridge->showDesktop()); }

QCoro::Task<> SystemController::commandTask(QCoro::Task<QString> command)
{
    QPointer<SystemController> self(this);
    // The bridge call has already begun by the time it is passed in; this only waits for its
    // answer. An empty text means the request was made, and nothing is signalled.
    const QString failure = co_await command;
    if (self && !failure.isEmpty())
        emit failed(failure);
}

void SystemController::emptyTrash()
{
    if (m_isEmptying)
        return;
    // Set before the task starts and cleared only after the new measure, so repeated clicks can't
    // start a second removal alongside the first.
    setIsEmptying(true);
    emptyTask();
}

QCoro::Task<> SystemController::emptyTask()
{
    QPointer<SystemController> self(this);
    auto asking = m_bridge->emptyTrash();
    co_await asking;
    if (!self)
        co_return;
    // Whatever the file manager left, or when it refused.
    const QStringList folders = m_bridge->trashFolders();
    // Like the measuring, the removal works on copied paths in a pool thread and goes on even if
    // the controller is destroyed.
    auto removing = QtConcurrent::run([folders] { SystemBridge::removeTrashContents(folders); });
    co_await removing;
    if (!self)
        co_return;
    // The size is updated before the success mark appears, so the two agree when the tile shows
    // them.
    auto measuring = measureTrash();
    co_await measuring;
    if (!self)
        co_return;
    // Raised before m_isEmptying drops, so there is no moment in between when the tile looks idle.
    setJustEmptied(true);
    setIsEmptying(false);
    const CancelToken life = m_life.token();
    auto waiting = m_clock.sleep(kEmptiedTime, life);
    co_await waiting;
    if (self && !life.isCancelled())
        setJustEmptied(false);
}

} // namespace zarn
