#pragma once

#include "modules/standins/PlaceholderModule.h"

#include <functional>
#include <optional>

namespace zarn {
class Defaults;
}

namespace zarn::standins {

// The player the music module follows; stored under "music.source" as "spotify" or "appleMusic".
enum class MusicSource { Spotify, AppleMusic };

QString toRaw(MusicSource source);
std::optional<MusicSource> musicSourceFromRaw(const QString& raw);
// Whether Spotify is installed ("spotify" or the "com.spotify.Client" bundle of the desktop).
bool spotifyIsInstalled();
// The stored choice; without one (or with another text), Spotify when it is installed, otherwise
// Apple Music.
MusicSource preferredMusicSource(const Defaults& defaults,
                                 const std::function<bool()>& spotifyInstalled = &spotifyIsInstalled);

// Stand-in for the music controller until the music module exists: it follows no player. It keeps
// the chosen player, which the music module's title follows, and accepts the calls the application
// makes, doing nothing with them.
class MusicController : public QObject {
    Q_OBJECT
public:
    enum class Cadence { Foreground, Ambient };

    explicit MusicController(MusicSource source, QObject* parent = nullptr);

    MusicSource source() const { return m_source; }
    void setSource(MusicSource source);
    bool isConserving() const { return m_isConserving; }

    // Called with the playback progress, absent when nothing plays; never called by the stand-in.
    std::function<void(std::optional<double>)> onProgress;

    void start(Cadence) {}
    void observePlayers() {}
    void setConserving(bool conserving) { m_isConserving = conserving; }
    void shutDown() {}

signals:
    void sourceChanged();

private:
    MusicSource m_source;
    bool m_isConserving = false;
};

// The now-playing module. Its title follows the controller's player at every read.
class MusicModule final : public PlaceholderModule {
public:
    explicit MusicModule(MusicController& controller, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    MusicController& controller() const { return m_controller; }

private:
    MusicController& m_controller;
};

} // namespace zarn::standins
