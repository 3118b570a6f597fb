/*
 * Converts rectangles and points between y-down desktop pixels and y-up points, and reports Qt's
 * screens in the y-up form. Both directions hinge on the main screen's bottom-left corner, so a
 * change to the primary screen shifts every converted frame. The source caches nothing: it reads
 * Qt afresh on each call and merely relays change signals.
 */
#include "platform/Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace zarn {

QRectF toYUp(const QRectF& yDown, const QRectF& mainScreen)
{
    const double originY = mainScreen.y() + mainScreen.height();
    // The result's y is the bottom edge, so the height is subtracted too: on a 1080-high main
    // screen at 0,0, a 30-high bar at the top gets y = 1080 - (0 + 30) = 1050.
    return QRectF(yDown.x() - mainScreen.x(), originY - (yDown.y() + yDown.height()), yDown.width(),
                  yDown.height());
}

QRectF toYDown(const QRectF& yUp, const QRectF& mainScreen)
{
    const double originY = mainScreen.y() + mainScreen.height();
    return QRectF(yUp.x() + mainScreen.x(), originY - (yUp.y() + yUp.height()), yUp.width(), yUp.height());
}

QPointF toYUp(QPointF yDown, const QRectF& mainScreen)
{
    return QPointF(yDown.x() - mainScreen.x(), mainScreen.y() + mainScreen.height() - yDown.y());
}

QPointF toYDown(QPointF yUp, const QRectF& mainScreen)
{
    return QPointF(yUp.x() + mainScreen.x(), mainScreen.y() + mainScreen.height() - yUp.y());
}

QtScreenSource::QtScreenSource(QObject* parent) : ScreenSource(parent)
{
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    // A new screen is watched before the signal goes out, or its later geometry changes would go
    // unnoticed.
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        emit screensChanged();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenSource::screensChanged);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &ScreenSource::screensChanged);
}

void QtScreenSource::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenSource::screensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenSource::screensChanged);
}

QRectF QtScreenSource::mainScreenGeometry() const
{
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? QRectF(primary->geometry()) : QRectF();
}

QList<ScreenInfo> QtScreenSource::screens() const
{
    QList<ScreenInfo> result;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return result;
    const QRectF main = primary->geometry();
    // Callers rely on the main screen coming first, whatever order Qt lists them in.
    QList<QScreen*> ordered{primary};
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            ordered << screen;
    for (QScreen* screen : ordered)
        result << ScreenInfo{toYUp(QRectF(screen->geometry()), main),
                             toYUp(QRectF(screen->availableGeometry()), main), 0, std::nullopt, std::nullopt,
                             screen->devicePixelRatio()};
    return result;
}

} // namespace zarn
