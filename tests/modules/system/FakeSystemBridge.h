/*
 * Lets a test play the system through plain public fields. Each coroutine first adds its name and
 * arguments to one shared log, then waits at its gate if its hold switch is set, and only after
 * that reads or changes the fields. A value set while a read is held is therefore the value that
 * read returns. The folders and the uptime are plain getters and leave no trace in the log.
 */
#pragma once

// A system that answers the quick settings at once from its fields, records every call, and can
// refuse changes or hold volume reads and writes until the test lets them through.
#include "modules/system/SystemBridge.h"
#include "support/GatedCalls.h"

namespace zarn::test {

class FakeSystemBridge final : public SystemBridge {
public:
    // No value means there is no output: reads return nothing, and changes of volume or mute are
    // logged without effect.
    std::optional<VolumeState> sink = VolumeState{40, false};
    bool dark = false;
    std::optional<QString> device;
    std::optional<bool> power;
    std::optional<BatteryState> cell;
    double bootSeconds = 4000;
    // The services that are missing, with their reasons.
    SystemServices missing;
    QStringList folders;
    // Changes the system refuses: the call is made, nothing changes.
    bool refusesChanges = false;
    // Held reads and writes; the test finishes them.
    bool holdsVolumeReads = false;
    bool holdsVolumeWrites = false;
    bool holdsEmptying = false;
    GatedCalls<int> heldReads;
    GatedCalls<int> heldWrites;
    GatedCalls<int> heldEmptying;
    // "isDarkMode", "setVolume 35", … in order.
    QStringList calls;

    // Matches whole entries, arguments included: "setVolume 35" is counted under that text and not
    // under "setVolume".
    int count(const QString& call) const { return int(calls.count(call)); }

    QCoro::Task<std::optional<VolumeState>> volumeState() override
    {
        calls << QStringLiteral("volumeState");
        if (holdsVolumeReads)
            co_await heldReads.wait();
        // Read after the gate, so a held read sees changes made in the meantime.
        co_return sink;
    }
    QCoro::Task<> setVolume(qint64 level) override
    {
        // The level is logged as it was asked for, before it is clamped.
        calls << QStringLiteral("setVolume %1").arg(level);
        if (holdsVolumeWrites)
            co_await heldWrites.wait();
        if (sink && !refusesChanges) {
            sink->volume = clampLevel(level);
            // A mute survives only a change to zero: muted at 40, a change to 35 unmutes, while a
            // change to 0 stays muted.
            sink->isMuted = sink->isMuted && sink->volume == 0;
        }
    }
    QCoro::Task<> setMuted(bool muted) override
    {
        // The flag is logged as a number, for example "setMuted 1".
        calls << QStringLiteral("setMuted %1").arg(muted);
        if (sink && !refusesChanges)
            sink->isMuted = muted;
        // Nothing is awaited here, so this statement is what makes the function a coroutine.
        co_return;
    }
    QCoro::Task<bool> isDarkMode() override
    {
        calls << QStringLiteral("isDarkMode");
        co_return dark;
    }
    QCoro::Task<> toggleDarkMode() override
    {
        calls << QStringLiteral("toggleDarkMode");
        if (!refusesChanges)
            dark = !dark;
        co_return;
    }
    QCoro::Task<std::optional<QString>> wifiDevice() override
    {
        calls << QStringLiteral("wifiDevice");
        co_return device;
    }
    QCoro::Task<std::optional<bool>> airportPower(QString name) override
    {
        calls << QStringLiteral("airportPower ") + name;
        co_return power;
    }
    QCoro::Task<> setAirportPower(QString name, bool on) override
    {
        calls << QStringLiteral("setAirportPower %1 %2").arg(name).arg(on);
        // With no power value there is nothing to switch, and it stays empty.
        if (power && !refusesChanges)
            power = on;
        co_return;
    }
    QCoro::Task<std::optional<BatteryState>> battery() override
    {
        calls << QStringLiteral("battery");
        co_return cell;
    }
    QCoro::Task<SystemServices> services() override
    {
        calls << QStringLiteral("services");
        co_return missing;
    }
    QCoro::Task<QString> lockScreen() override
    {
        calls << QStringLiteral("lockScreen");
        // A refusal answers with its own reason; otherwise the reason set for a missing lock
        // service is returned.
        co_return refusesChanges ? QStringLiteral("pas verrouillée") : missing.lock;
    }
    QCoro::Task<QString> showDesktop() override
    {
        calls << QStringLiteral("showDesktop");
        co_return missing.desktop;
    }
    QCoro::Task<> emptyTrash() override
    {
        calls << QStringLiteral("emptyTrash");
        if (holdsEmptying)
            co_await heldEmptying.wait();
    }
    QStringList trashFolders() override { return folders; }
    double uptime() override { return bootSeconds; }
};

} // namespace zarn::test
