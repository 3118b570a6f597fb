/*
 * Computes the layout numbers, texts and symbol names of the music card and page. The functions of
 * the musicview namespace keep no state: each result depends on the arguments, and for texts on
 * the installed translation. A view first gets a trouble from the loading flag and the reading,
 * then passes it on to the title, button and symbol functions, which answer with an empty string
 * where there is nothing to show. The MusicViews methods at the end turn structures into maps that
 * QML reads by key.
 */
#include "modules/music/MusicViews.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace zarn::musicview {

namespace {
// Looks the text up in the context "Music"; the QT_TRANSLATE_NOOP marks below must name the same
// context, or the lookup misses their translations.
QString musicText(const char* text) { return QCoreApplication::translate("Music", text); }
} // namespace

// Sizes grow with the cover but have floors that keep the badge legible on small ones. A side of
// 100 gives bars 10 high in a capsule of 33.5 by 19; a side of 40 meets every floor and gives 8 in
// 30.5 by 14.
BadgeGeometry badgeGeometry(double side)
{
    constexpr double kBarWidth = 2.5;
    const double barHeight = std::max(side * 0.1, 8.0);
    const double horizontal = std::max(side * 0.055, 4.0);
    const double vertical = std::max(side * 0.045, 3.0);
    return {
        .barHeight = barHeight,
        .horizontalInset = horizontal,
        .verticalInset = vertical,
        .cornerDistance = std::max(side * 0.06, 4.0),
        .capsuleWidth = kBarWidth * 9 + 2 * horizontal,
        .capsuleHeight = barHeight + 2 * vertical,
    };
}

double knobOffset(double progress, double width)
{
    // On a bar 200 wide, progress 0.5 gives 95, 0 gives 0 and 1 gives 190, not 195, so the knob
    // stops at the right end.
    return std::min(width - kKnobSide, std::max(progress * width - kKnobSide / 2, 0.0));
}

double dragFraction(double x, double width)
{
    // A bar not laid out yet may have width 0; skipping the division there avoids an infinite or
    // NaN fraction.
    const double fraction = width > 1 ? x / width : x;
    // std::clamp lets a NaN through, so it is tested first.
    return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
}

int volumeLevel(double x, double width)
{
    const double fraction = width > 1 ? x / width : x;
    // The negated test catches NaN as well as zero and negative places.
    if (!(fraction > 0))
        return 0;
    // The cap comes before the conversion, since an infinite or huge value doesn't fit an int. At
    // 199 of 200 the level is 99; 100 needs the very end.
    return static_cast<int>(std::trunc(std::min(fraction, 1.0) * 100));
}

bool marqueeScrolls(double content, double room, bool reduceMotion, bool revealed)
{
    // The extra point absorbs rounding in text measurement: 200.5 in a room of 200 stays still.
    return content > room + 1 && !reduceMotion && revealed;
}

double marqueeTravel(double content, double spacing) { return content + spacing; }

double marqueeDuration(double content, double spacing, double pointsPerSecond)
{
    const double travel = marqueeTravel(content, spacing);
    // Written as negations so that NaN also gives 0, and a zero speed is never divided by.
    // Otherwise 300 of content, a gap of 40 and 34 points per second give 10 seconds.
    if (!(travel > 0) || !(pointsPerSecond > 0))
        return 0;
    return travel / pointsPerSecond;
}

MusicTrouble trouble(bool isLoading, const MusicState& state)
{
    // Loading wins over the reading, which may still be the idle value and would announce a player
    // that isn't installed.
    if (isLoading)
        return MusicTrouble::Connecting;
    switch (state.availability) {
    case MusicAvailability::NotInstalled: return MusicTrouble::NotInstalled;
    case MusicAvailability::PermissionDenied: return MusicTrouble::PermissionDenied;
    case MusicAvailability::NotRunning: return MusicTrouble::NotRunning;
    case MusicAvailability::Ready: break;
    }
    return state.track.isEmpty() ? MusicTrouble::NothingPlaying : MusicTrouble::NoTrouble;
}

QString troubleTitle(MusicTrouble trouble, MusicSource source, const QString& otherPlayer)
{
    const QString player = source == MusicSource::Spotify ? QStringLiteral("Spotify") : otherPlayer;
    switch (trouble) {
    case MusicTrouble::Connecting: return musicText(QT_TRANSLATE_NOOP("Music", "Connexion à %1…")).arg(player);
    case MusicTrouble::NotInstalled: return musicText(QT_TRANSLATE_NOOP("Music", "%1 n'est pas installé.")).arg(player);
    case MusicTrouble::PermissionDenied: return musicText(QT_TRANSLATE_NOOP("Music", "Le système empêche Zarn+ de piloter %1.")).arg(player);
    case MusicTrouble::NotRunning: return musicText(QT_TRANSLATE_NOOP("Music", "%1 est fermé.")).arg(player);
    case MusicTrouble::NothingPlaying: return musicText(QT_TRANSLATE_NOOP("Music", "Rien en lecture."));
    case MusicTrouble::NoTrouble: break;
    }
    return {};
}

QString troubleButtonTitle(MusicTrouble trouble, MusicSource source, const QString& otherPlayer)
{
    const bool spotify = source == MusicSource::Spotify;
    switch (trouble) {
    // The one case that names the player not chosen: the way out of a missing player is to switch
    // to the other.
    case MusicTrouble::NotInstalled: return musicText(QT_TRANSLATE_NOOP("Music", "Utiliser %1")).arg(spotify ? otherPlayer : QStringLiteral("Spotify"));
    case MusicTrouble::NotRunning:
    case MusicTrouble::NothingPlaying: return musicText(QT_TRANSLATE_NOOP("Music", "Ouvrir %1")).arg(spotify ? QStringLiteral("Spotify") : otherPlayer);
    // Nothing this application offers lifts a refusal.
    case MusicTrouble::PermissionDenied:
    case MusicTrouble::Connecting:
    case MusicTrouble::NoTrouble: break;
    }
    return {};
}

QString troubleButtonSymbol(MusicTrouble trouble)
{
    // The cases are grouped as in troubleButtonTitle, so that a button has both a title and a
    // symbol or neither.
    switch (trouble) {
    case MusicTrouble::NotInstalled: return QStringLiteral("arrow.2.squarepath");
    case MusicTrouble::NotRunning:
    case MusicTrouble::NothingPlaying: return QStringLiteral("arrow.up.right");
    case MusicTrouble::PermissionDenied:
    case MusicTrouble::Connecting:
    case MusicTrouble::NoTrouble: break;
    }
    return {};
}

QString troubleSymbol(MusicTrouble trouble)
{
    switch (trouble) {
    case MusicTrouble::Connecting: return QStringLiteral("waveform");
    case MusicTrouble::NotInstalled: return QStringLiteral("questionmark.app.dashed");
    case MusicTrouble::PermissionDenied: return QStringLiteral("hand.raised");
    case MusicTrouble::NotRunning:
    case MusicTrouble::NothingPlaying: return QStringLiteral("music.note");
    case MusicTrouble::NoTrouble: break;
    }
    return {};
}

} // namespace zarn::musicview

namespace zarn {

QVariantMap MusicViews::badgeGeometry(double side)
{
    const musicview::BadgeGeometry g = musicview::badgeGeometry(side);
    return {{QStringLiteral("barHeight"), g.barHeight},         {QStringLiteral("horizontalInset"), g.horizontalInset},
            {QStringLiteral("verticalInset"), g.verticalInset}, {QStringLiteral("cornerDistance"), g.cornerDistance},
            {QStringLiteral("capsuleWidth"), g.capsuleWidth},   {QStringLiteral("capsuleHeight"), g.capsuleHeight}};
}

QVariantMap MusicViews::equalizerBar(int index)
{
    // An index outside the table takes the nearest bar: -1 gives the first, 9 the last. The bound
    // 4 is the last index of the five bars and must follow the table's size.
    const musicview::EqualizerBar& bar = musicview::kEqualizerBars.at(std::clamp(index, 0, 4));
    return {{QStringLiteral("rest"), bar.rest}, {QStringLiteral("peak"), bar.peak}, {QStringLiteral("period"), bar.period}};
}

} // namespace zarn
