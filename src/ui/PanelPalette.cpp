#include "ui/PanelPalette.h"

#include <QQmlEngine>

#include <algorithm>

namespace zarn {

const PanelPalette& PanelPalette::shared()
{
    static auto* palette = new PanelPalette;
    return *palette;
}

PanelPalette* PanelPalette::create(QQmlEngine*, QJSEngine*)
{
    auto* palette = const_cast<PanelPalette*>(&shared());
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

} // namespace zarn
