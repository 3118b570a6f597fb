#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace zarn {

// The battery's charge and whether it is charging (or finishing its charge).
struct BatteryState {
    // 0 to 100.
    qint64 percent = 0;
    bool isCharging = false;

    bool operator==(const BatteryState&) const = default;
};

// The output's level (0 to 100) and mute.
struct VolumeState {
    qint64 volume = 0;
    bool isMuted = false;

    bool operator==(const VolumeState&) const = default;
};

// Why the commands that need a service of the desktop can't work here, each empty while its
// service is there: the texts the tiles show.
struct SystemServices {
    // The network service that switches the Wi-Fi.
    QString wifi;
    // The session service that locks the screen.
    QString lock;
    // A window manager that shows the desktop.
    QString desktop;

    bool operator==(const SystemServices&) const = default;
};

// Where the trash lives: the user's data folder and the mounted volumes, whose trash folders are
// the user's own "<volume>/.Trash/<uid>" (under a sticky ".Trash") and "<volume>/.Trash-<uid>".
struct TrashPlaces {
    QString dataHome;
    QStringList volumes;
    uint uid = 0;

    // The desktop's: $XDG_DATA_HOME and the mount points of /proc/self/mountinfo.
    static TrashPlaces current();
};

// The quick settings' link to the system. Every reading and change is asynchronous and bounded
// (a peer that does not answer in time counts as no answer); none throws or shows anything: a
// failure is no value, false, or nothing at all, and the caller keeps what it had. The trash and
// the formatters are plain functions.
class SystemBridge {
public:
    virtual ~SystemBridge() = default;

    // The output's level and mute; none when the sound server can't be read.
    virtual QCoro::Task<std::optional<VolumeState>> volumeState() = 0;
    // The level is clamped to 0…100 first; a level above 0 also unmutes the output.
    virtual QCoro::Task<> setVolume(qint64 level) = 0;
    virtual QCoro::Task<> setMuted(bool muted) = 0;
    // Whether the appearance is dark; false when it can't be read.
    virtual QCoro::Task<bool> isDarkMode() = 0;
    virtual QCoro::Task<> toggleDarkMode() = 0;
    // The Wi-Fi device's name; none without one.
    virtual QCoro::Task<std::optional<QString>> wifiDevice() = 0;
    virtual QCoro::Task<std::optional<bool>> airportPower(QString device) = 0;
    virtual QCoro::Task<> setAirportPower(QString device, bool on) = 0;
    virtual QCoro::Task<std::optional<BatteryState>> battery() = 0;
    // Which of the services behind Wi-Fi, the lock and the desktop are missing, and why.
    virtual QCoro::Task<SystemServices> services() = 0;
    // Each answers why it did not happen, or an empty text once it was asked of the desktop.
    virtual QCoro::Task<QString> lockScreen() = 0;
    virtual QCoro::Task<QString> showDesktop() = 0;
    // Asks the file manager to empty the trash; the direct removal follows in any case.
    virtual QCoro::Task<> emptyTrash() = 0;
    // The trash folders to measure and empty.
    virtual QStringList trashFolders() = 0;
    // Seconds since the system started, suspend included.
    virtual double uptime() = 0;

    // Readers of the texts a scripted backend gets back. The volume answer is
    // "output volume:35, output muted:false".
    static std::optional<VolumeState> parseVolumeSettings(const QString& text);
    static std::optional<QString> parseWifiDevice(const QString& text);
    static std::optional<bool> parseAirportPower(const QString& text);
    static std::optional<BatteryState> parseBattery(const QString& text);
    static qint64 clampLevel(qint64 level) { return std::clamp<qint64>(level, 0, 100); }

    // The folders that hold the user's trash, in order: the data folder's "Trash/files" and
    // "Trash/info", then each volume's. A volume trash that is a link, not a directory, not the
    // user's, or (".Trash") not sticky is left out. Nothing is created.
    static QStringList trashFolders(const TrashPlaces& places);
    // The space taken by everything inside the folders, in bytes (allocated blocks, from lstat).
    // Links are counted as themselves and never followed; what can't be read counts 0.
    static qint64 trashSize(const QStringList& folders);
    // Deletes everything inside the folders, never following a link. An entry that resists is
    // unlocked (write permission and the immutable flag) and tried once more.
    static void removeTrashContents(const QStringList& folders);
    // Gives the owner write permission back and clears the immutable flag on the item and,
    // for a directory, on everything below it, links untouched; failures are ignored.
    static void clearImmutable(const QString& path);

    // "0 Ko" for nothing; whole megabytes below a gigabyte; gigabytes or terabytes above.
    static QString formatTrashSize(qint64 bytes);
    // "%lld min", "%lld h %lld min" or "%lld j %lld h"; NaN, negatives and infinity read as 0.
    static QString formatUptime(double seconds);
};

} // namespace zarn
