/*
 * Computes bar heights and glow opacity as loops of one minute. cycles() rounds the raw wave
 * frequencies to whole turns per loop, omegas() turns these back into frequencies, and level()
 * adds up three sines per bar from them. makeKeyframes() samples level() into tables, which
 * keyframesFor() builds once and shares. heightAt() and glowAt() interpolate in such a table at a
 * phase, as phaseOf() gives it for wallSecondsNow().
 */
#include "notch/Equalizer.h"

#include <QDateTime>


#include <cmath>
#include <numbers>

namespace zarn::equalizer {

namespace {

constexpr std::array<double, kBars> kRawA{4.6, 3.4, 5.2, 3.9, 4.3, 3.1, 5.7};
constexpr std::array<double, kBars> kRawB{2.3, 3.1, 1.8, 2.7, 3.5, 2.0, 2.9};
constexpr std::array<double, kBars> kRawC{1.1, 0.7, 1.3, 0.9, 1.0, 1.4, 0.8};
constexpr std::array<double, kBars> kPhase{0, 1.7, 0.9, 2.6, 0.4, 1.3, 2.1};

int cyclesPerMinute(double omega)
{
    // std::round rounds halves away from zero.
    return int(std::round(omega * kLoopSeconds / (2 * std::numbers::pi)));
}

double omegaOf(int cycles) { return cycles * 2 * std::numbers::pi / kLoopSeconds; }

// The angular frequencies actually used, from the whole cycles.
struct Omegas {
    std::array<double, kBars> a, b, c;
};
const Omegas& omegas()
{
    static const Omegas value = [] {
        Omegas o;
        const Cycles& n = cycles();
        for (int j = 0; j < kBars; ++j) {
            o.a[j] = omegaOf(n.a[j]);
            o.b[j] = omegaOf(n.b[j]);
            o.c[j] = omegaOf(n.c[j]);
        }
        return o;
    }();
    return value;
}

double sampled(const std::vector<double>& list, double phase)
{
    if (list.empty())
        return 0;
    double position = std::fmod(phase, double(kLoopSeconds)) * kSamplesPerSecond;
    // Negated so that NaN, like a negative phase, lands on the first sample.
    if (!(position >= 0))
        position = 0;
    // Stops one short of the last sample so that index + 1 exists. Phase 0.05 gives position 1.5,
    // halfway between samples 1 and 2.
    const auto index = std::min<qsizetype>(qsizetype(position), qsizetype(list.size()) - 2);
    const double t = position - double(index);
    return list[index] + (list[index + 1] - list[index]) * t;
}

} // namespace

const Cycles& cycles()
{
    static const Cycles value = [] {
        Cycles n;
        for (int j = 0; j < kBars; ++j) {
            n.a[j] = cyclesPerMinute(kRawA[j]);
            n.b[j] = cyclesPerMinute(kRawB[j]);
            n.c[j] = cyclesPerMinute(kRawC[j]);
        }
        return n;
    }();
    return value;
}

double level(int bar, double seconds)
{
    const int j = ((bar % kBars) + kBars) % kBars;
    const Omegas& w = omegas();
    // The weights add up to 1, so sum stays within -1 … 1 and the result within 0.3 … 1.0. The
    // shifted indices give a bar's three waves different phases from one table.
    const double sum = 0.5 * std::sin(w.a[j] * seconds + kPhase[j])
        + 0.3 * std::sin(w.b[j] * seconds + kPhase[(j + 3) % kBars])
        + 0.2 * std::sin(w.c[j] * seconds + kPhase[(j + 5) % kBars]);
    return (sum + 1) * 0.35 + 0.3;
}

Keyframes makeKeyframes(double maxHeight)
{
    Keyframes set;
    set.maxHeight = maxHeight;
    for (auto& list : set.heights)
        list.reserve(kSamples);
    set.glow.reserve(kSamples);
    for (int i = 0; i < kSamples - 1; ++i) {
        const double t = double(i) / kSamplesPerSecond;
        double sum = 0;
        for (int j = 0; j < kBars; ++j) {
            const double l = level(j, t);
            sum += l;
            set.heights[j].push_back(std::max(l * maxHeight, kMinBarHeight));
        }
        // Uses the mean of the levels before the height floor, so the glow stays between 0.225 and
        // 0.4.
        set.glow.push_back(0.25 * (sum / kBars) + 0.15);
    }
    // The loop closes on its own first value, without a jump.
    for (auto& list : set.heights)
        list.push_back(list.front());
    set.glow.push_back(set.glow.front());
    return set;
}

const Keyframes& keyframesFor(const EqualizerStyle& style)
{
    // Static locals are made once even when two threads ask at the same time.
    if (style == EqualizerStyle::wing()) {
        static const Keyframes twelve = makeKeyframes(12);
        return twelve;
    }
    static const Keyframes six = makeKeyframes(6);
    return six;
}

double phaseOf(double wallSeconds)
{
    // fmod keeps the sign of its input, so a time before the reference is shifted up: -1 becomes
    // 59.
    const double phase = std::fmod(wallSeconds, double(kLoopSeconds));
    return phase < 0 ? phase + kLoopSeconds : phase;
}

double wallSecondsNow()
{
    static const qint64 reference = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    return double(QDateTime::currentMSecsSinceEpoch() - reference) / 1000.0;
}

double heightAt(const Keyframes& set, int bar, double phase)
{
    return sampled(set.heights[((bar % kBars) + kBars) % kBars], phase);
}

double glowAt(const Keyframes& set, double phase) { return sampled(set.glow, phase); }

double barLeft(const EqualizerStyle& style, double width, double scale, int bar)
{
    const double step = style.barWidth + style.barSpacing;
    // The last bar has no spacing after it. With the indicator style, width 30 and scale 2, the
    // bars take 22.5 points, left is 3.75, and bar 0 rounds from 7.5 to 8 pixels, which is 4
    // points.
    const double left = width / 2 - (kBars * step - style.barSpacing) / 2;
    const double s = scale > 0 ? scale : 1;
    return std::round((left + bar * step) * s) / s;
}

} // namespace zarn::equalizer
