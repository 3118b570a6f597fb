#pragma once

#include "modules/music/MusicCommands.h"
#include "modules/music/MusicState.h"

#include <QByteArray>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zarn {

// The music module's only way to the players: reading their state, the cover bytes of the other
// player, the track link, showing a track, opening a player, and the command channel. Main thread,
// apart from the channel's queue.
class MusicBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // One reading: not installed or not running with nothing else filled in; ready with what the
    // player says; permission denied when the bus refused. Nothing for a failed read.
    virtual QCoro::Task<std::optional<MusicState>> readState(MusicSource source) = 0;
    // What the installed and running tests say of the player: not installed, not running or ready.
    virtual QCoro::Task<MusicAvailability> presence(MusicSource source) = 0;
    // The encoded cover of the other player's current track; nothing when it has none, or 32
    // bytes or fewer.
    virtual QCoro::Task<std::optional<QByteArray>> readArtworkData() = 0;
    // Copies Spotify's link of the current track; true once the text is on the clipboard.
    virtual QCoro::Task<bool> copyTrackLink() = 0;
    // Shows the current track in the player, or at least brings the player forward.
    virtual void revealTrack(MusicSource source) = 0;
    // Starts and brings forward the player application.
    virtual void openApp(MusicSource source) = 0;
    // Where a refusal to drive the player comes from on this desktop, naming the player: nothing
    // here can lift it, so this is what the page shows in place of an action.
    virtual QString refusalReason(MusicSource source) const = 0;
    // The player's desktop entry; none when the desktop has none.
    virtual std::optional<QString> desktopEntry(MusicSource source) const = 0;
    // The player's name on screen: "Spotify", or the other player's own name.
    virtual QString playerName(MusicSource source) const = 0;

    virtual MusicCommandChannel& channel() = 0;

signals:
    // A player's state or presence changed.
    void playerDidChange(MusicSource source);
    void playerNameChanged();
};

} // namespace zarn
