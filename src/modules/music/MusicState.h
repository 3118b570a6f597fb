#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zarn {

class Defaults;

namespace MusicEnums {
Q_NAMESPACE
QML_NAMED_ELEMENT(MusicEnums)

// Whether the chosen player can be read.
enum class MusicAvailability {
    NotInstalled,     // the desktop knows no such player
    PermissionDenied, // the bus refused to let us talk to the player
    NotRunning,       // installed, not running
    Ready,            // running and read
};
Q_ENUM_NS(MusicAvailability)

// The player's state; the raw values are the texts of the stored readings.
enum class MusicPlayback { Playing, Paused, Stopped };
Q_ENUM_NS(MusicPlayback)

// Which player the module follows. "appleMusic" is the user's other player: its raw value is
// stored and synced under that name.
enum class MusicSource { Spotify, AppleMusic };
Q_ENUM_NS(MusicSource)

} // namespace MusicEnums

using MusicEnums::MusicAvailability;
using MusicEnums::MusicPlayback;
using MusicEnums::MusicSource;

QString toRaw(MusicPlayback playback);
// "spotify" and "appleMusic".
QString toRaw(MusicSource source);
// Exact, case-sensitive match; anything else gives none.
std::optional<MusicSource> musicSourceFromRaw(const QString& raw);

namespace musicSource {
inline const QString kDefaultsKey = QStringLiteral("music.source");

// The stored choice when it is exactly one of the two raw values; otherwise Spotify when it is
// installed, else the other player (even when that isn't installed either). Never writes the key.
MusicSource preferred(const Defaults& defaults, const std::function<bool()>& spotifyInstalled);
} // namespace musicSource

// One reading of the player. Texts, times and flags are filled only when the availability is
// ready; a stopped player has empty track fields.
struct MusicState {
    Q_GADGET
    QML_VALUE_TYPE(musicState)
    Q_PROPERTY(zarn::MusicEnums::MusicAvailability availability MEMBER availability)
    Q_PROPERTY(zarn::MusicEnums::MusicPlayback playback MEMBER playback)
    Q_PROPERTY(QString track MEMBER track)
    Q_PROPERTY(QString artist MEMBER artist)
    Q_PROPERTY(QString album MEMBER album)
    // Seconds.
    Q_PROPERTY(double duration MEMBER duration)
    Q_PROPERTY(double position MEMBER position)
    // The cover's address; empty when the player gives none.
    Q_PROPERTY(QUrl artworkURL READ artworkURLValue)
    // Percent, 0…100.
    Q_PROPERTY(int volume MEMBER volume)
    Q_PROPERTY(bool isShuffling MEMBER isShuffling)
    Q_PROPERTY(bool isRepeating MEMBER isRepeating)
public:
    MusicAvailability availability = MusicAvailability::NotInstalled;
    MusicPlayback playback = MusicPlayback::Stopped;
    QString track;
    QString artist;
    QString album;
    double duration = 0;
    double position = 0;
    std::optional<QUrl> artworkURL;
    int volume = 0;
    bool isShuffling = false;
    bool isRepeating = false;

    bool operator==(const MusicState&) const = default;

    QUrl artworkURLValue() const { return artworkURL.value_or(QUrl()); }

    // The starting value every reading is made from: not installed, stopped, nothing else.
    static MusicState idle() { return {}; }

    // The longest time whose seconds a 64-bit integer holds; no player reports more.
    static constexpr double kLongestTime = 9.2e18;
    // "m:ss" of a time in seconds, halves rounded away from zero, minutes without an hours field
    // and without a limit. Negative, NaN and infinite times give "0:00"; times no integer can
    // hold, "--:--".
    Q_INVOKABLE static QString timeText(double seconds);
};

} // namespace zarn
