#pragma once

#include "modules/music/MusicState.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace zarn {

namespace MusicTroubleEnum {
Q_NAMESPACE
QML_NAMED_ELEMENT(MusicTrouble)

// Why the card and the page show no player, in the order they are decided.
enum class MusicTrouble {
    NoTrouble = -1,
    Connecting,     // loading, from start-up or a change of player until its first read
    NotInstalled,
    PermissionDenied,
    NotRunning,
    NothingPlaying, // ready, with no current track
};
Q_ENUM_NS(MusicTrouble)
} // namespace MusicTroubleEnum

using MusicTroubleEnum::MusicTrouble;

// The arithmetic and the texts of the music card and page, as pure functions the views call.
namespace musicview {

// One bar of the equalizer: heights are fractions of its height, the period is in seconds.
struct EqualizerBar {
    double rest;
    double peak;
    double period;
};
inline constexpr std::array<EqualizerBar, 5> kEqualizerBars{{
    {0.3, 1.0, 0.5},
    {0.55, 0.78, 0.36},
    {0.28, 0.92, 0.6},
    {0.48, 0.85, 0.44},
    {0.34, 1.0, 0.52},
}};

// The badge of a cover of `side` points: the bars' height, the insets around them and the
// distance of its capsule from the cover's corner.
struct BadgeGeometry {
    double barHeight;
    double horizontalInset;
    double verticalInset;
    double cornerDistance;
    double capsuleWidth;
    double capsuleHeight;
};
BadgeGeometry badgeGeometry(double side);

inline constexpr double kKnobSide = 10;

// The knob's left edge on a bar of width w at progress p: its centre on the fill's end, kept whole
// inside the bar.
double knobOffset(double progress, double width);
// The pointer's place x on a bar of width w as a fraction within 0…1; x itself on a bar of 1 point
// or less.
double dragFraction(double x, double width);
// The volume a drag at x sets: truncated toward zero, within 0…100.
int volumeLevel(double x, double width);
// Whether a line of natural width `content` scrolls in a room of `room` points.
bool marqueeScrolls(double content, double room, bool reduceMotion, bool revealed);
// Points of one loop: one copy and the gap.
double marqueeTravel(double content, double spacing);
// Seconds of one loop; 0 when there is nothing to travel.
double marqueeDuration(double content, double spacing, double pointsPerSecond);

// The trouble of a controller's reading, or none when the player can be shown.
MusicTrouble trouble(bool isLoading, const MusicState& state);
// The short, translated line of a trouble.
// otherPlayer: what the second player is called on screen (its own name, or "Musique").
QString troubleTitle(MusicTrouble trouble, MusicSource source, const QString& otherPlayer);
// The title of the one action that helps; empty when nothing here can help.
QString troubleButtonTitle(MusicTrouble trouble, MusicSource source, const QString& otherPlayer);
QString troubleButtonSymbol(MusicTrouble trouble);
QString troubleSymbol(MusicTrouble trouble);

} // namespace musicview

// The functions above for the views.
class MusicViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QString timeText(double seconds) { return MusicState::timeText(seconds); }
    Q_INVOKABLE static double knobOffset(double progress, double width) { return musicview::knobOffset(progress, width); }
    Q_INVOKABLE static double dragFraction(double x, double width) { return musicview::dragFraction(x, width); }
    Q_INVOKABLE static int volumeLevel(double x, double width) { return musicview::volumeLevel(x, width); }
    Q_INVOKABLE static bool marqueeScrolls(double content, double room, bool reduceMotion, bool revealed)
    {
        return musicview::marqueeScrolls(content, room, reduceMotion, revealed);
    }
    Q_INVOKABLE static double marqueeTravel(double content, double spacing) { return musicview::marqueeTravel(content, spacing); }
    Q_INVOKABLE static double marqueeDuration(double content, double spacing, double pointsPerSecond)
    {
        return musicview::marqueeDuration(content, spacing, pointsPerSecond);
    }
    // { barHeight, horizontalInset, verticalInset, cornerDistance, capsuleWidth, capsuleHeight }
    Q_INVOKABLE static QVariantMap badgeGeometry(double side);
    // { rest, peak, period } of bar i.
    Q_INVOKABLE static QVariantMap equalizerBar(int index);
    Q_INVOKABLE static int troubleOf(bool isLoading, const zarn::MusicState& state)
    {
        return static_cast<int>(musicview::trouble(isLoading, state));
    }
    Q_INVOKABLE static QString troubleTitle(int trouble, zarn::MusicEnums::MusicSource source, const QString& otherPlayer)
    {
        return musicview::troubleTitle(MusicTrouble(trouble), source, otherPlayer);
    }
    Q_INVOKABLE static QString troubleButtonTitle(int trouble, zarn::MusicEnums::MusicSource source, const QString& otherPlayer)
    {
        return musicview::troubleButtonTitle(MusicTrouble(trouble), source, otherPlayer);
    }
    Q_INVOKABLE static QString troubleButtonSymbol(int trouble) { return musicview::troubleButtonSymbol(MusicTrouble(trouble)); }
    Q_INVOKABLE static QString troubleSymbol(int trouble) { return musicview::troubleSymbol(MusicTrouble(trouble)); }
};

} // namespace zarn
