#pragma once

#include "modules/music/MusicState.h"
#include "platform/SerialQueue.h"

#include <functional>
#include <map>
#include <mutex>
#include <variant>

namespace zarn {

// The transport commands.
enum class MusicCommand { PlayPause, Next, Previous };

// A setting the module changes, with its value: the volume in percent or the position in seconds.
struct MusicSetting {
    enum class Slot { Volume, Position };
    Slot slot = Slot::Volume;
    double value = 0;

    static MusicSetting volume(int percent) { return {Slot::Volume, double(percent)}; }
    static MusicSetting position(double seconds) { return {Slot::Position, seconds}; }
    bool operator==(const MusicSetting&) const = default;
};

// Whether the sender waits for the player's reply (up to a second) or sends and goes on.
enum class SendOptions { NoReply = 33, WaitForReply = 35 };

// What reaches the player: a command or a setting, for one source. A setting's value is already
// limited: a volume within 0…100, a position not below 0.
struct MusicEvent {
    MusicSource source = MusicSource::Spotify;
    std::variant<MusicCommand, MusicSetting> what;
    bool operator==(const MusicEvent&) const = default;

    static MusicEvent command(MusicCommand command, MusicSource source) { return {source, command}; }
    static MusicEvent setting(const MusicSetting& setting, MusicSource source);
};

// The newest ticket issued per setting slot. Any thread.
class SettingTickets {
public:
    // The slot's next ticket number: 1 for the first, then one more each time.
    quint64 issue(MusicSetting::Slot slot);
    // The newest ticket of the slot; 0 before the first.
    quint64 latest(MusicSetting::Slot slot) const;

private:
    mutable std::mutex m_lock;
    std::map<MusicSetting::Slot, quint64> m_latest;
};

// The one serial way to the players: every command and setting is delivered on the queue
// "com.zarnplus.music.commands", in the order it was handed over, never behind a reading. Of several
// values of one setting waiting there, only the newest is delivered.
class MusicCommandChannel {
public:
    // Performs the sending on the channel's queue; it may block up to its own time-out.
    using Deliver = std::function<void(const MusicEvent& event, SendOptions options)>;

    explicit MusicCommandChannel(Deliver deliver);
    // Delivers what is already queued, then ends the queue.
    ~MusicCommandChannel() = default;

    // Returns at once; delivered later on the queue.
    void send(MusicCommand command, MusicSource source, bool waitsForReply);
    // Issues the setting's ticket at once; on the queue, delivers it with a wait for the reply, or
    // drops it when a newer value of its slot was issued meanwhile.
    void apply(const MusicSetting& setting, MusicSource source);

    SerialQueue& queue() { return m_queue; }
    const SettingTickets& tickets() const { return m_tickets; }

private:
    Deliver m_deliver;
    SettingTickets m_tickets;
    // Last, so that it ends (running what is queued) while the rest still lives.
    SerialQueue m_queue;
};

} // namespace zarn
