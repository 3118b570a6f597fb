#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <vector>

// The tiny equalizer of the notch: seven bars over a soft glow, moved by a pure function of wall
// time with a period of one minute, so every equalizer on every screen shows the same heights at
// the same moment and one that stops and starts again picks up where the clock is.
namespace zarn {

// The look of one equalizer.
struct EqualizerStyle {
    Q_GADGET
    Q_PROPERTY(double barWidth MEMBER barWidth)
    Q_PROPERTY(double barSpacing MEMBER barSpacing)
    Q_PROPERTY(double maxHeight MEMBER maxHeight)
    Q_PROPERTY(double haloWidth MEMBER haloWidth)
    Q_PROPERTY(double haloHeight MEMBER haloHeight)
    Q_PROPERTY(double haloIntensity MEMBER haloIntensity)
public:
    double barWidth = 1.5;
    double barSpacing = 2;
    double maxHeight = 6; // the tallest bar, points
    double haloWidth = 30;
    double haloHeight = 6.6;
    double haloIntensity = 1; // opacity factor of the glow's centre, 0 … 1
    bool operator==(const EqualizerStyle&) const = default;

    // The indicator's and the equalizer wing's.
    static EqualizerStyle indicator() { return {1.5, 2, 6, 30, 6.6, 1.0}; }
    static EqualizerStyle wing() { return {2, 1.5, 12, 23, 23, 0.5}; }
};

namespace equalizer {

inline constexpr int kBars = 7;
// Samples per second and per loop; the loop's last sample repeats its first.
inline constexpr int kSamplesPerSecond = 30;
inline constexpr int kLoopSeconds = 60;
inline constexpr int kSamples = kSamplesPerSecond * kLoopSeconds + 1;
// The lowest a bar is ever drawn, points.
inline constexpr double kMinBarHeight = 1.5;
// A frozen equalizer: bars at this share of the tallest, the glow at this opacity.
inline constexpr double kRestingShare = 0.6;
inline constexpr double kRestingGlow = 0.3;

// Whole cycles per minute of each bar's three waves, from their raw angular frequencies (rounded,
// halves away from zero), so every bar repeats exactly once a minute.
struct Cycles {
    std::array<int, kBars> a;
    std::array<int, kBars> b;
    std::array<int, kBars> c;
};
const Cycles& cycles();

// The height factor (0.3 … 1.0) of bar 0 … 6 at a time in seconds.
double level(int bar, double seconds);

// One loop of heights (points) per bar and of glow opacities, sampled 30 times a second.
struct Keyframes {
    double maxHeight = 0;
    std::array<std::vector<double>, kBars> heights;
    std::vector<double> glow;
};
// The set for a tallest bar of this height, computed on each call.
Keyframes makeKeyframes(double maxHeight);
// The 12-point set for exactly the wing style, the 6-point set for every other: each made once per
// process on first use, from any thread, and shared.
const Keyframes& keyframesFor(const EqualizerStyle& style);

// The loop's phase, seconds 0 … 60, of a wall time in seconds since 1 January 2001.
double phaseOf(double wallSeconds);
// The wall time now, seconds since 1 January 2001.
double wallSecondsNow();

// A bar's height and the glow's opacity at a phase, between the two nearest samples.
double heightAt(const Keyframes& set, int bar, double phase);
double glowAt(const Keyframes& set, double phase);

// Bar i's left edge in points for an equalizer centred in `width`, on a whole device pixel.
double barLeft(const EqualizerStyle& style, double width, double scale, int bar);

} // namespace equalizer

} // namespace zarn
