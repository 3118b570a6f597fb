#pragma once

#include "home/HomeArrangement.h"
#include "registry/ModuleDescriptor.h"
#include "ui/PanelPalette.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QVariantList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// The numbers the home page's views are drawn with: delays, the wobble, the pill bar's spread, the
// language menu's and the gallery's placement. Pure functions; the views call them through the
// `HomeMath` singleton and the tests call them directly. Lengths in points, times in seconds.
namespace HomeViews {

// When a tile of planner row `row` starts fading in after the panel is revealed.
double revealDelay(int row);
// When the dock glyph at position `index` first pops in.
double glyphPopDelay(int index);
// When the gallery's row number `index` starts its entrance; rows past the sixth share one delay.
double galleryRowDelay(int index);

// A tile's wobble, a function of its module identifier alone: the phase is the identifier's sum of
// Unicode scalar values modulo 100, over 100.
double wobblePhase(const QString& seed);
// 0.36 s plus a tenth of the phase.
double wobblePeriod(const QString& seed);
// The rotation in degrees at `seconds` since 1 January 2001: ±0.7° around the phase.
double wobbleAngle(const QString& seed, double seconds);
// Seconds since 1 January 2001 now, on the wall clock.
double wobbleTime();

// The pill bar's layout: what it measures without a proposed width, and where its pills go in a bar
// `width` wide. With room to spare the pills spread evenly between the insets; without, the gaps
// shrink to `minimumSpacing` and the row runs past the right inset.
double evenRowIdealWidth(const QList<double>& widths, double inset, double minimumSpacing);
QList<double> evenRowPositions(const QList<double>& widths, double width, double inset,
                               double minimumSpacing);

// The language drop-down's width and its left edge under a pill starting at `pillX` in a home
// `homeWidth` wide: left-aligned with the pill, pushed left to stay inside, never past x 0.
inline constexpr double kLanguageDropdownWidth = 164;
double languageDropdownX(double pillX, double homeWidth);

// The gallery's panel in a home of `home` size, opened on the slot at `slot` (both in the home's
// coordinates): half the grid's width on the side away from the slot, or the whole width when half
// would be under 200 points; from the top of the home down to the grid's bottom (the home's
// height when the grid's bottom is unknown).
QRectF galleryPanelFrame(QSizeF home, const QRectF& slot, std::optional<double> gridBottom);
// The accent ring around a slot, and the scrim's hole, which is its inside.
QRectF galleryRingFrame(const QRectF& slot);

// The first card slot whose module is hidden: a slot the gallery can fill.
std::optional<int> firstFreeSlot(const HomeArrangement& arrangement, const QSet<QString>& hidden);

} // namespace HomeViews

// The same functions for QML.
class HomeMath : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The language drop-down's width in points.
    Q_PROPERTY(double languageDropdownWidth READ languageDropdownWidth CONSTANT)
public:
    static double languageDropdownWidth() { return HomeViews::kLanguageDropdownWidth; }
    static HomeMath* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE static double revealDelay(int row) { return HomeViews::revealDelay(row); }
    Q_INVOKABLE static double glyphPopDelay(int index) { return HomeViews::glyphPopDelay(index); }
    Q_INVOKABLE static double galleryRowDelay(int index) { return HomeViews::galleryRowDelay(index); }
    Q_INVOKABLE static double wobbleAngle(const QString& seed, double seconds)
    {
        return HomeViews::wobbleAngle(seed, seconds);
    }
    Q_INVOKABLE static double wobbleTime() { return HomeViews::wobbleTime(); }
    // The widths come from a script array.
    Q_INVOKABLE static double evenRowIdealWidth(const QVariantList& widths, double inset, double minimumSpacing);
    Q_INVOKABLE static QVariantList evenRowPositions(const QVariantList& widths, double width, double inset,
                                                     double minimumSpacing);
    Q_INVOKABLE static double languageDropdownX(double pillX, double homeWidth)
    {
        return HomeViews::languageDropdownX(pillX, homeWidth);
    }
    // `gridBottom` below 0 stands for an unknown grid.
    Q_INVOKABLE static QRectF galleryPanelFrame(QSizeF home, const QRectF& slot, double gridBottom);
    Q_INVOKABLE static QRectF galleryRingFrame(const QRectF& slot) { return HomeViews::galleryRingFrame(slot); }
    // A module's tint (a ModuleShade) as a fill from top to bottom.
    Q_INVOKABLE static zarn::VerticalGradient shadeGradient(int shade);

private:
    HomeMath() = default;
};

} // namespace zarn
