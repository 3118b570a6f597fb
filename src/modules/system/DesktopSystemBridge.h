#pragma once

#include "modules/system/DesktopServices.h"
#include "modules/system/SystemBridge.h"

#include <QByteArray>
#include <QDBusConnection>

#include <chrono>
#include <functional>

namespace zarn {

// The quick settings on the Linux desktop: the sound server's default sink for the volume and
// mute, GSettings' colour scheme for the appearance, NetworkManager for Wi-Fi and logind for the
// lock (system bus), the window manager for the desktop, /sys for the battery and CLOCK_BOOTTIME
// for the uptime. A peer that is missing or silent past its time-out gives no value; the services
// the tiles' commands need say why they are missing. There is no file manager to ask to empty the
// trash: the direct removal does it all.
class DesktopSystemBridge final : public SystemBridge {
public:
    static constexpr std::chrono::milliseconds kPeerTimeout{5000};

    struct Dependencies {
        // Where NetworkManager and logind answer.
        QDBusConnection systemBus = QDBusConnection::systemBus();
        // The X display whose window manager shows the desktop; empty: $DISPLAY.
        QByteArray display;
        // The root the battery is read under ("/" but in tests).
        QString sysRoot = QStringLiteral("/");
        // Where the trash lives.
        std::function<TrashPlaces()> trashPlaces = &TrashPlaces::current;
        std::chrono::milliseconds timeout = kPeerTimeout;
    };

    explicit DesktopSystemBridge(Dependencies dependencies);
    ~DesktopSystemBridge() override;

    QCoro::Task<std::optional<VolumeState>> volumeState() override;
    QCoro::Task<> setVolume(qint64 level) override;
    QCoro::Task<> setMuted(bool muted) override;
    QCoro::Task<bool> isDarkMode() override;
    QCoro::Task<> toggleDarkMode() override;
    QCoro::Task<std::optional<QString>> wifiDevice() override;
    QCoro::Task<std::optional<bool>> airportPower(QString device) override;
    QCoro::Task<> setAirportPower(QString device, bool on) override;
    QCoro::Task<std::optional<BatteryState>> battery() override;
    QCoro::Task<SystemServices> services() override;
    QCoro::Task<QString> lockScreen() override;
    QCoro::Task<QString> showDesktop() override;
    QCoro::Task<> emptyTrash() override;
    QStringList trashFolders() override;
    double uptime() override;

    // The texts of the missing services.
    static QString noNetworkService();
    static QString noSessionService();
    static QString showingText(desktop::DesktopShowing found);

private:
    QCoro::Task<std::optional<QVariant>> property(QString path, QString interface, QString name);
    // Whether the service runs on the system bus or the bus can start it.
    QCoro::Task<bool> hasService(QString name);

    Dependencies m;
};

} // namespace zarn
