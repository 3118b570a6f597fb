#pragma once

#include "modules/music/MusicBridge.h"

#include <QDBusConnection>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>

class QNetworkAccessManager;

namespace zarn {

class Defaults;
class MprisPlayers;

// What one MPRIS reading gives: the state, and what commands and links need of the track.
struct MprisReading {
    MusicState state;
    // "mpris:trackid", which SetPosition names; empty when the player gave none.
    QString trackId;
    // "xesam:url", the track's link.
    QString trackUrl;
};

// The players on the session bus. Spotify is "org.mpris.MediaPlayer2.spotify"; the other player is
// the one that "music.otherPlayer" names (a suffix such as "mpv"), else the one seen last while it
// is on the bus, else the first other player in sorted order. When none is on the bus, the one seen
// last stays the other player (it is closed), and before any was seen, a known player whose desktop
// entry is installed. It is called by its own name on screen, or "Musique" while there is none.
class MprisMusicBridge final : public MusicBridge {
    Q_OBJECT
public:
    static inline const QString kOtherPlayerKey = QStringLiteral("music.otherPlayer");
    static inline const QString kSpotifyService = QStringLiteral("org.mpris.MediaPlayer2.spotify");

    struct Dependencies {
        MprisPlayers& players;
        Defaults& defaults;
        // Downloads the other player's web covers; none loads only its cover files.
        QNetworkAccessManager* network = nullptr;
        // The path of the first desktop entry with one of the ids; none when there is none.
        std::function<std::optional<QString>(const QStringList& ids)> findEntry;
        // Starts a desktop entry's application; false when it can't.
        std::function<bool(const QString& entryPath)> launchEntry;
        std::function<void(const QUrl&)> openUrl;
        // Puts a text on the clipboard.
        std::function<void(const QString&)> copyText;
    };

    explicit MprisMusicBridge(Dependencies dependencies, QObject* parent = nullptr);
    ~MprisMusicBridge() override;

    // The state in the player's properties: its playback, volume, position, shuffle and repeat, and
    // the track's fields unless it is stopped. Values of the wrong type, or not finite, read as
    // absent; the volume is kept within 0…100 and times are never negative.
    static MprisReading parseState(const QVariantMap& properties, MusicState base);
    // Metadata as a map, whichever way the bus delivered it; empty for anything else.
    static QVariantMap metadataOf(const QVariant& value);

    QCoro::Task<std::optional<MusicState>> readState(MusicSource source) override;
    QCoro::Task<MusicAvailability> presence(MusicSource source) override;
    QCoro::Task<std::optional<QByteArray>> readArtworkData() override;
    QCoro::Task<bool> copyTrackLink() override;
    void revealTrack(MusicSource source) override;
    void openApp(MusicSource source) override;
    QString refusalReason(MusicSource source) const override;
    QString playerName(MusicSource source) const override;
    std::optional<QString> desktopEntry(MusicSource source) const override;
    MusicCommandChannel& channel() override { return *m_channel; }

    // The other player's bus name as last resolved; empty when there is none.
    QString otherService() const;

private:
    // What the command queue reads: the services and the current tracks, under one lock.
    struct Targets {
        std::mutex lock;
        QDBusConnection connection{QString()};
        QString service[2];
        QString trackId[2];
    };

    // A known player whose desktop entry is installed: its bus name and the entry's name.
    struct InstalledPlayer {
        QString service;
        QString name;
    };

    QCoro::Task<QString> serviceFor(MusicSource source);
    std::optional<InstalledPlayer> installedPlayer() const;
    QCoro::Task<> learnIdentity(QString service);
    QCoro::Task<QString> currentLink(MusicSource source);
    QStringList entryIds(MusicSource source) const;
    static void deliver(Targets& targets, const MusicEvent& event, SendOptions options);

    MprisPlayers& m_players;
    Defaults& m_defaults;
    QPointer<QNetworkAccessManager> m_network;
    std::function<std::optional<QString>(const QStringList&)> m_findEntry;
    std::function<bool(const QString&)> m_launchEntry;
    std::function<void(const QUrl&)> m_openUrl;
    std::function<void(const QString&)> m_copyText;

    QString m_otherService;
    QString m_otherIdentity;
    // Whether the name above is the player's own, read on the bus, rather than its entry's.
    bool m_identityFromBus = false;
    QString m_otherEntry;
    QUrl m_otherArtUrl;
    // The other player's track, for the picture stored in its file when it names no cover.
    QUrl m_otherTrackUrl;
    std::shared_ptr<Targets> m_targets;
    std::unique_ptr<MusicCommandChannel> m_channel;
};

} // namespace zarn
