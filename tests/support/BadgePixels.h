#pragma once

// The update's red badge as a picture shows it: where its red lies, and how much of its white digit
// can be seen inside it.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRect>

namespace zarn::test {

// The smallest rectangle holding the badge's red within `area` of a picture.
inline QRect badgeRed(const QImage& picture, const QRect& area)
{
    QRect red;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 130 && c.blue() < 130)
                red |= QRect(x, y, 1, 1);
        }
    return red;
}

// The light pixels inside the round badge that fills `disc`, its rim left out: its digit.
inline int badgeDigitPixels(const QImage& picture, const QRect& disc)
{
    int light = 0;
    const QPointF middle = QRectF(disc).center();
    for (int y = disc.top(); y <= disc.bottom(); ++y)
        for (int x = disc.left(); x <= disc.right(); ++x)
            light += QLineF(QPointF(x + 0.5, y + 0.5), middle).length() < disc.width() / 2.0 - 1
                && picture.pixelColor(x, y).lightness() > 170;
    return light;
}

} // namespace zarn::test
