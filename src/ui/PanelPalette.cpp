/*
 * Hands out one set of fixed colours to C++ and QML alike, and mixes colours for the views. The
 * mixing functions are static and keep no state; each works on RGB channels, so colours held in
 * another spec are converted first. layered builds on fadedGradient, which in turn applies faded
 * to both ends.
 */
#include "ui/PanelPalette.h"

#include <QQmlEngine>

#include <algorithm>

namespace zarn {

const PanelPalette& PanelPalette::shared()
{
    // Never deleted, so references stay valid until the process ends.
    static auto* palette = new PanelPalette;
    return *palette;
}

PanelPalette* PanelPalette::create(QQmlEngine*, QJSEngine*)
{
    auto* palette = const_cast<PanelPalette*>(&shared());
    // Without this the engine could delete the object that shared() keeps handing out.
    QQmlEngine::setObjectOwnership(palette, QQmlEngine::CppOwnership);
    return palette;
}

QColor PanelPalette::blend(const QColor& a, const QColor& b, double t)
{
    const float k = float(std::clamp(t, 0.0, 1.0));
    const QColor ca = a.toRgb();
    const QColor cb = b.toRgb();
    return QColor::fromRgbF(ca.redF() + (cb.redF() - ca.redF()) * k, ca.greenF() + (cb.greenF() - ca.greenF()) * k,
                            ca.blueF() + (cb.blueF() - ca.blueF()) * k,
                            ca.alphaF() + (cb.alphaF() - ca.alphaF()) * k);
}

QColor PanelPalette::faded(const QColor& color, double factor)
{
    QColor c = color.toRgb();
    c.setAlphaF(float(std::clamp(c.alphaF() * factor, 0.0, 1.0)));
    return c;
}

VerticalGradient PanelPalette::fadedGradient(const VerticalGradient& gradient, double factor)
{
    return {faded(gradient.top, factor), faded(gradient.bottom, factor)};
}

VerticalGradient PanelPalette::layered(const QColor& base, const VerticalGradient& gradient, double opacity)
{
    // Source over: the top colour covers its share of the base.
    const auto over = [&base](const QColor& top) {
        const QColor b = base.toRgb();
        const QColor t = top.toRgb();
        const double a = t.alphaF();
        // White at 0.5 over opaque black gives alpha 0.5 + 1 × 0.5 = 1 and channels of 0.5.
        const double alpha = a + b.alphaF() * (1 - a);
        // Both colours are fully transparent here; the mix below would divide by zero.
        if (alpha <= 0)
            return QColor(Qt::transparent);
        const auto mix = [&](double tc, double bc) { return float((tc * a + bc * b.alphaF() * (1 - a)) / alpha); };
        return QColor::fromRgbF(mix(t.redF(), b.redF()), mix(t.greenF(), b.greenF()), mix(t.blueF(), b.blueF()),
                                float(alpha));
    };
    const VerticalGradient seen = fadedGradient(gradient, opacity);
    return {over(seen.top), over(seen.bottom)};
}

} // namespace zarn
