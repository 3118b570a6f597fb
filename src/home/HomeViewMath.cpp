/*
 * Computes the timings and positions the home page is drawn with, then wraps the same functions
 * for QML. The free functions depend on their arguments alone, except the one that reads the wall
 * clock. The wrappers convert script arrays and sentinel values into C++ types and leave the
 * arithmetic to the free functions. Out-of-range inputs are mostly clamped.
 */
#include "home/HomeViewMath.h"

#include <QDateTime>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace zarn {
namespace HomeViews {

double revealDelay(int row)
{
    return 0.02 + 0.022 * std::max(row, 0);
}

double glyphPopDelay(int index)
{
    return 0.1 + 0.04 * std::max(index, 0);
}

double galleryRowDelay(int index)
{
    // Index 0 waits 0.04 s and index 5 waits 0.165 s, as does every later one; a negative index
    // counts as 0.
    return std::clamp(index, 0, 5) * 0.025 + 0.04;
}

double wobblePhase(const QString& seed)
{
    quint64 sum = 0;
    // Going through UCS-4 counts a character outside the basic plane once, not as two surrogates.
    // For "ab" the sum is 97 + 98 = 195, so the phase is 0.95.
    for (const char32_t scalar : seed.toUcs4())
        sum += scalar;
    return double(sum % 100) / 100.0;
}

double wobblePeriod(const QString& seed)
{
    return 0.36 + 0.1 * wobblePhase(seed);
}

double wobbleAngle(const QString& seed, double seconds)
{
    const double phase = wobblePhase(seed);
    // The phase is a fraction of a full turn, so tiles with different phases are out of step from
    // the start; their periods differ too, so they keep drifting.
    return std::sin(2 * std::numbers::pi * (phase + seconds / wobblePeriod(seed))) * 0.7;
}

double wobbleTime()
{
    // 1 January 2001, 00:00 UTC, in seconds since the Unix epoch.
    constexpr double kReferenceDate = 978307200.0;
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - kReferenceDate;
}

double evenRowIdealWidth(const QList<double>& widths, double inset, double minimumSpacing)
{
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // The size is signed, so an empty list gives -1 gaps, raised to 0; only the two insets remain.
    return 2 * inset + total + double(std::max<qsizetype>(widths.size() - 1, 0)) * minimumSpacing;
}

QList<double> evenRowPositions(const QList<double>& widths, double width, double inset,
                               double minimumSpacing)
{
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // At least 1, so that a single pill or an empty list does not divide by zero.
    const double gaps = double(std::max<qsizetype>(widths.size() - 1, 1));
    // Widths 40, 60 and 50 in a bar of 200 with inset 10 leave 30 over two gaps, so 15 each when
    // the minimum is smaller. The pills start at 10, 65 and 140, and the last ends at 190, on the
    // right inset.
    const double spacing = std::max(minimumSpacing, (width - 2 * inset - total) / gaps);
    QList<double> positions;
    positions.reserve(widths.size());
    double x = inset;
    for (const double w : widths) {
        positions.append(x);
        x += w + spacing;
    }
    return positions;
}

double languageDropdownX(double pillX, double homeWidth)
{
    // The outer maximum has the last word: in a home narrower than the menu the inner result is
    // negative, and the menu starts at 0.
    return std::max(0.0, std::min(pillX, homeWidth - kLanguageDropdownWidth));
}

QRectF galleryPanelFrame(QSizeF home, const QRectF& slot, std::optional<double> gridBottom)
{
    // Half the grid, less half its gap.
    const double half = (home.width() - 4) * 0.5;
    const double height = std::min(home.height(), std::max(gridBottom.value_or(home.height()), 0.0));
    // A home 404 wide gives halves of 200 and keeps the split: a slot centred at 100 puts the
    // panel at x 204. At 400 wide the half is 198, so the panel takes the full width.
    if (half < 200)
        return {0, 0, home.width(), height};
    const double x = slot.center().x() < home.width() / 2 ? home.width() - half : 0;
    return {x, 0, half, height};
}

QRectF galleryRingFrame(const QRectF& slot)
{
    return slot.adjusted(-2, -2, 2, 2);
}

std::optional<int> firstFreeSlot(const HomeArrangement& arrangement, const QSet<QString>& hidden)
{
    for (qsizetype i = 0; i < arrangement.cards.size(); ++i) {
        if (hidden.contains(arrangement.cards[i]))
            return int(i);
    }
    return std::nullopt;
}

} // namespace HomeViews

HomeMath* HomeMath::create(QQmlEngine*, QJSEngine*)
{
    // One instance for the whole process, made on the first call. C++ ownership keeps an engine
    // from deleting it while the static pointer still refers to it.
    static HomeMath* instance = new HomeMath;
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

QRectF HomeMath::galleryPanelFrame(QSizeF home, const QRectF& slot, double gridBottom)
{
    return HomeViews::galleryPanelFrame(home, slot, gridBottom < 0 ? std::nullopt : std::optional(gridBottom));
}

namespace {
QList<double> toDoubles(const QVariantList& values)
{
    QList<double> list;
    list.reserve(values.size());
    for (const QVariant& value : values)
        list.append(value.toDouble());
    return list;
}
} // namespace

double HomeMath::evenRowIdealWidth(const QVariantList& widths, double inset, double minimumSpacing)
{
    return HomeViews::evenRowIdealWidth(toDoubles(widths), inset, minimumSpacing);
}

QVariantList HomeMath::evenRowPositions(const QVariantList& widths, double width, double inset,
                                        double minimumSpacing)
{
    QVariantList positions;
    for (const double x : HomeViews::evenRowPositions(toDoubles(widths), width, inset, minimumSpacing))
        positions.append(x);
    return positions;
}

VerticalGradient HomeMath::shadeGradient(int shade)
{
    // Clamped before the cast, so -1 becomes shade 0 and 7 becomes shade 3.
    const ShadeGradient g = gradient(ModuleShade(std::clamp(shade, 0, 3)));
    return {PanelPalette::white(g.firstOpacity), PanelPalette::white(g.secondOpacity)};
}

} // namespace zarn
