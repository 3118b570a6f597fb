#pragma once

#include "modules/music/MusicBridge.h"
#include "modules/music/MusicState.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace zarn {

class Defaults;

// The one engine of the music module, which the card, the page and the notch follow. It reads the
// chosen player at a pace set by the panel, the playback and energy saving, advances the shown
// position between reads, shows every command at once and holds it against stale reads for a
// moment, and loads the cover with an accent colour. Main thread only.
class MusicController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The last reading, with the holds applied.
    Q_PROPERTY(zarn::MusicState state READ state NOTIFY stateChanged)
    // The chosen player.
    Q_PROPERTY(zarn::MusicEnums::MusicSource source READ source NOTIFY sourceChanged)
    // The chosen player's name on screen ("Spotify", the other player's own name, or "Musique").
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY sourceNameChanged)
    // Where a refusal to drive the chosen player comes from, naming it.
    Q_PROPERTY(QString refusalReason READ refusalReason NOTIFY sourceNameChanged)
    // What the second player is called on screen, whichever source is chosen.
    Q_PROPERTY(QString otherPlayerName READ otherPlayerName NOTIFY sourceNameChanged)
    // The current track's cover, at most 512 pixels a side; null when there is none.
    Q_PROPERTY(QImage artwork READ artwork NOTIFY artworkChanged)
    // Grows with every new cover: two covers are the same picture only when this is equal.
    Q_PROPERTY(qint64 artworkGeneration READ artworkGeneration NOTIFY artworkChanged)
    // The cover's tint; invalid when there is no cover or it is grey.
    Q_PROPERTY(QColor artworkAccent READ artworkAccent NOTIFY artworkAccentChanged)
    // Seconds, as shown; moves between reads while playing.
    Q_PROPERTY(double displayPosition READ displayPosition NOTIFY displayPositionChanged)
    // displayPosition / duration within 0…1; 0 without a duration.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    // True while the user drags the scrubber; the end of a drag reads the player again.
    Q_PROPERTY(bool isScrubbing READ isScrubbing WRITE setScrubbing NOTIFY isScrubbingChanged)
    // True until the first read after creation or a change of player.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    enum class Cadence { Foreground, Ambient };
    enum class ControlKey { Playback, Volume };

    static constexpr int kMaxFailedReads = 5;
    static constexpr Duration kTick = 200ms;
    static constexpr Duration kHold = 1200ms;
    static constexpr Duration kReadSoon = 220ms;
    static constexpr Duration kLaunchPass = 600ms;
    static constexpr int kLaunchPasses = 8;
    static constexpr int kThumbnailSize = 512;
    // Covers with more pixels than this, by their header, are not decoded: a progressive JPEG is
    // held whole while it decodes, whatever size it is decoded to (12000 × 12000 took 430 MB).
    static constexpr qint64 kMaxCoverPixels = 4096 * 4096;

    struct Dependencies {
        Clock& clock;
        Defaults& defaults;
        std::unique_ptr<MusicBridge> bridge;
        // Downloads Spotify's covers; none loads no Spotify cover.
        QNetworkAccessManager* network = nullptr;
        // Whether Spotify is installed, for the first choice of player.
        std::function<bool()> spotifyInstalled = [] { return false; };
    };

    // A decoded cover and its tint; made off the main thread.
    struct DecodedPixels {
        QImage image;
        std::optional<QColor> accent;
    };

    explicit MusicController(Dependencies dependencies, QObject* parent = nullptr);
    ~MusicController() override;

    const MusicState& state() const { return m_state; }
    MusicSource source() const { return m_source; }
    QString sourceName() const { return m_bridge->playerName(m_source); }
    QString otherPlayerName() const { return m_bridge->playerName(MusicSource::AppleMusic); }
    QString refusalReason() const { return m_bridge->refusalReason(m_source); }
    QImage artwork() const { return m_artwork; }
    qint64 artworkGeneration() const { return m_artworkGeneration; }
    QColor artworkAccent() const { return m_artworkAccent.value_or(QColor()); }
    const std::optional<QColor>& accent() const { return m_artworkAccent; }
    double displayPosition() const { return m_displayPosition; }
    double progress() const;
    bool isScrubbing() const { return m_isScrubbing; }
    void setScrubbing(bool scrubbing);
    bool isLoading() const { return m_isLoading; }

    Cadence cadence() const { return m_cadence; }
    bool isConserving() const { return m_isConserving; }
    bool isPolling() const { return m_poll != nullptr; }
    bool isTicking() const { return m_tick != nullptr; }
    std::optional<Duration> loopPace() const { return m_loopPace; }
    int failedReads() const { return m_failedReads; }
    const std::optional<QString>& loadedArtworkKey() const { return m_loadedArtworkKey; }
    MusicBridge& bridge() const { return *m_bridge; }

    // Receives the playback fraction, or nothing when there is none to show.
    std::function<void(std::optional<double>)> onProgress;

    // The sleep of one poll pass for a cadence and playback: 0.9 s in the foreground, 30 s while
    // playing in the background, 300 s otherwise.
    static Duration pace(Cadence cadence, MusicPlayback playback);
    // The key the cover is loaded under: track|artist|album for the other player, the cover's
    // address for Spotify; none without a track or an address.
    static std::optional<QString> artworkKey(const MusicState& state, MusicSource source);
    // Any thread: the cover decoded to at most 512 pixels a side, with its accent.
    static DecodedPixels decodePixels(const QByteArray& data);
    // Any thread: the average colour, made vivid enough to tint with; none for a transparent or
    // grey picture.
    static std::optional<QColor> accentColor(const QImage& image);

    // Starts polling at the cadence, or re-paces it; nothing when already polling at it.
    void start(Cadence cadence);
    // Back to the background cadence, or stopped while saving energy.
    void rest();
    void setConserving(bool conserving);
    // Follows the players' change signals, once.
    void observePlayers();
    // Stops every loop and load and the change signals.
    void shutDown();
    // One read; a request while one is in flight makes one more read after it.
    QCoro::Task<> refresh(CancelToken token = {});

    Q_INVOKABLE void playPause();
    Q_INVOKABLE void nextTrack();
    Q_INVOKABLE void previousTrack();
    Q_INVOKABLE void setVolume(int volume);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void seek(double seconds);
    // Spotify only, with a track: copies its link; trackLinkCopied follows once it is copied.
    Q_INVOKABLE void copyTrackLink();
    Q_INVOKABLE void revealTrack();
    Q_INVOKABLE void openPlayer();
    void selectSource(MusicSource source);
    Q_INVOKABLE void selectSourceRaw(const QString& raw);

    void playerDidChange(MusicSource source);

signals:
    void stateChanged();
    void sourceChanged();
    void sourceNameChanged();
    void artworkChanged();
    void artworkAccentChanged();
    void displayPositionChanged();
    void progressChanged();
    void isScrubbingChanged();
    void isLoadingChanged();
    void trackLinkCopied();

private:
    struct Hold {
        Instant until;
        std::function<void(MusicState&)> apply;
    };

    void stopPolling();
    void schedulePolling();
    void repaceIfSooner();
    QCoro::Task<> pollLoop(Cadence cadence, CancelToken token);
    QCoro::Task<> tickLoop(CancelToken token);
    QCoro::Task<> refreshSoon();
    QCoro::Task<> awaitPlayerLaunch();
    QCoro::Task<> copyLink();
    void process(const std::optional<MusicState>& reading);
    QCoro::Task<> resetAfterFailures(MusicSource source);
    void advance(Duration d);
    void reportProgress();
    void hold(ControlKey key, Duration duration, std::function<void(MusicState&)> apply);
    void applyHolds(MusicState& state);
    // One cover loads at a time: a load asked for while another runs waits for its end, and only
    // the last one asked for then starts; a load whose track has changed is dropped.
    void loadArtwork(const MusicState& fresh);
    void startArtworkLoad(const MusicState& fresh, const QString& key);
    void artworkLoadEnded();
    QCoro::Task<> fetchOtherArtwork(QString key, CancelToken token);
    QCoro::Task<> fetchSpotifyArtwork(QUrl url, QString key, CancelToken token);
    QCoro::Task<std::optional<DecodedPixels>> decodeDetached(QByteArray data);
    bool artworkIsCurrent(const QString& key, const CancelToken& token) const;
    void showArtwork(const QImage& image, std::optional<QColor> accent);

    void setState(const MusicState& state);
    void setDisplayPosition(double position);
    void setLoading(bool loading);

    Clock& m_clock;
    Defaults& m_defaults;
    std::unique_ptr<MusicBridge> m_bridge;
    QPointer<QNetworkAccessManager> m_network;

    MusicState m_state;
    MusicSource m_source;
    QImage m_artwork;
    qint64 m_artworkGeneration = 0;
    std::optional<QColor> m_artworkAccent;
    double m_displayPosition = 0;
    bool m_isScrubbing = false;
    bool m_isLoading = true;
    std::unique_ptr<CancelSource> m_poll;
    std::unique_ptr<CancelSource> m_tick;
    std::unique_ptr<CancelSource> m_artworkLoad;
    std::optional<QString> m_loadedArtworkKey;
    bool m_artworkLoading = false;
    std::optional<MusicState> m_waitingArtwork;
    bool m_isPolling = false;
    bool m_pollAgain = false;
    int m_failedReads = 0;
    std::optional<Duration> m_loopPace;
    Cadence m_cadence = Cadence::Ambient;
    QMetaObject::Connection m_observer;
    bool m_isConserving = false;
    std::map<ControlKey, Hold> m_holds;
    int m_volumeBeforeMute = 0;
    // Ends the tasks that are never stored (reads soon, the launch wait) with the controller.
    CancelSource m_lifetime;
};

} // namespace zarn
