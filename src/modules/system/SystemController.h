#pragma once

#include "modules/system/SystemBridge.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

// What the quick settings show and change: appearance, Wi-Fi, volume and mute, battery, uptime and
// the trash. While the page is on screen it reads everything at once (with which services the
// commands lack), then the volume, mute, battery and uptime 2 s after each reading ends. Toggles
// answer at once and read the system back; volume changes reach the system 80 ms after the last
// one; a lock or desktop command the desktop did not carry out says why. Main thread only.
class SystemController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The system appearance is dark.
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    // The output level, 0 to 100; 50 before the first reading.
    Q_PROPERTY(qint64 volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY isMutedChanged)
    // The Wi-Fi power of the Wi-Fi device is on.
    Q_PROPERTY(bool wifiOn READ wifiOn NOTIFY wifiOnChanged)
    // A Wi-Fi device was found.
    Q_PROPERTY(bool hasWifi READ hasWifi NOTIFY hasWifiChanged)
    // The last battery reading ({percent, isCharging}); undefined without one.
    Q_PROPERTY(QVariant battery READ batteryValue NOTIFY batteryChanged)
    // The trash's size in bytes; undefined until measured.
    Q_PROPERTY(QVariant trashSize READ trashSizeValue NOTIFY trashSizeChanged)
    // Seconds since start-up at the last reading.
    Q_PROPERTY(double uptime READ uptime NOTIFY uptimeChanged)
    // True for 2 s after the trash was emptied.
    Q_PROPERTY(bool justEmptied READ justEmptied NOTIFY justEmptiedChanged)
    // True while an emptying runs.
    Q_PROPERTY(bool isEmptying READ isEmptying NOTIFY isEmptyingChanged)
    // Why the Wi-Fi, the lock and the desktop can't be used here; empty while they can.
    Q_PROPERTY(QString wifiReason READ wifiReason NOTIFY servicesChanged)
    Q_PROPERTY(QString lockReason READ lockReason NOTIFY servicesChanged)
    Q_PROPERTY(QString desktopReason READ desktopReason NOTIFY servicesChanged)
    // Why the volume and mute can't be read or set: no sound server answered the last reading.
    // Empty while one answers, and before the first reading.
    Q_PROPERTY(QString soundReason READ soundReason NOTIFY servicesChanged)
public:
    static constexpr Duration kPollInterval = 2s;
    static constexpr Duration kVolumeDebounce = 80ms;
    static constexpr Duration kEmptiedTime = 2s;

    SystemController(Clock& clock, std::unique_ptr<SystemBridge> bridge, QObject* parent = nullptr);
    ~SystemController() override;

    bool isDark() const { return m_isDark; }
    qint64 volume() const { return m_volume; }
    bool isMuted() const { return m_isMuted; }
    bool wifiOn() const { return m_wifiOn; }
    bool hasWifi() const { return m_hasWifi; }
    const std::optional<BatteryState>& battery() const { return m_battery; }
    const std::optional<qint64>& trashSize() const { return m_trashSize; }
    double uptime() const { return m_uptime; }
    bool justEmptied() const { return m_justEmptied; }
    bool isEmptying() const { return m_isEmptying; }
    const std::optional<QString>& wifiInterface() const { return m_wifiInterface; }
    const SystemServices& services() const { return m_services; }
    // The network service's reason, else "no Wi-Fi device" when none was found; empty before the
    // first reading.
    QString wifiReason() const;
    QString lockReason() const { return m_services.lock; }
    QString desktopReason() const { return m_services.desktop; }
    QString soundReason() const { return m_soundReason; }
    // Whether a volume change is on its way to the system (its wait or its write).
    bool hasPendingVolume() const { return m_volumeTask != 0; }
    bool isPolling() const { return m_polling != nullptr; }
    SystemBridge& bridge() const { return *m_bridge; }

    QVariant batteryValue() const;
    QVariant trashSizeValue() const { return m_trashSize ? QVariant(*m_trashSize) : QVariant(); }

    Q_INVOKABLE void startPolling();
    Q_INVOKABLE void stopPolling();
    Q_INVOKABLE void toggleDarkMode();
    Q_INVOKABLE void setVolume(qint64 level);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void toggleWifi();
    Q_INVOKABLE void lockScreen();
    Q_INVOKABLE void showDesktop();
    Q_INVOKABLE void emptyTrash();

    // Everything: appearance, Wi-Fi, the trash's size, then the live part.
    QCoro::Task<> refresh();
    // Volume and mute (unless a change is on its way), battery and uptime.
    QCoro::Task<> refreshLive();

signals:
    void isDarkChanged();
    void volumeChanged();
    void isMutedChanged();
    void wifiOnChanged();
    void hasWifiChanged();
    void batteryChanged();
    void trashSizeChanged();
    void uptimeChanged();
    void justEmptiedChanged();
    void isEmptyingChanged();
    void servicesChanged();
    // A command the desktop did not carry out, with why: the page announces it.
    void failed(const QString& reason);

private:
    QCoro::Task<> pollLoop(CancelToken token);
    QCoro::Task<> measureTrash();
    QCoro::Task<> toggleDarkTask();
    QCoro::Task<> volumeTask(quint64 id, CancelToken token);
    QCoro::Task<> muteTask(bool muted);
    QCoro::Task<> wifiTask(QString device, bool on);
    QCoro::Task<> emptyTask();
    QCoro::Task<> commandTask(QCoro::Task<QString> command);

    void setIsDark(bool value);
    void setVolumeField(qint64 value);
    void setIsMuted(bool value);
    void setWifiOn(bool value);
    void setWifiInterface(std::optional<QString> value);
    void setBattery(std::optional<BatteryState> value);
    void setTrashSize(std::optional<qint64> value);
    void setUptime(double value);
    void setJustEmptied(bool value);
    void setIsEmptying(bool value);
    // Runs the change, then says whether the tiles' reasons changed with it.
    void changeReasons(const std::function<void()>& change);

    Clock& m_clock;
    std::unique_ptr<SystemBridge> m_bridge;
    bool m_isDark = false;
    qint64 m_volume = 50;
    bool m_isMuted = false;
    bool m_wifiOn = false;
    bool m_hasWifi = false;
    std::optional<BatteryState> m_battery;
    std::optional<qint64> m_trashSize;
    double m_uptime = 0;
    std::optional<QString> m_wifiInterface;
    SystemServices m_services;
    QString m_soundReason;
    bool m_servicesRead = false;
    bool m_justEmptied = false;
    bool m_isEmptying = false;
    std::unique_ptr<CancelSource> m_polling;
    // The pending volume change: its number (0: none) and what cancels its wait.
    quint64 m_volumeTask = 0;
    quint64 m_lastVolumeTask = 0;
    CancelSource m_volumeWait;
    // Cancels the "just emptied" waits when the controller goes.
    CancelSource m_life;
};

} // namespace zarn
