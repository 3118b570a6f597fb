#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <optional>

class QScreen;

namespace zarn {

// One screen as the panel sees it, in y-up points: origin at the bottom-left corner of the main
// screen, y growing upwards.
struct ScreenInfo {
    QRectF frame;
    // The frame less the desktop's panels and menu bars.
    QRectF visibleFrame;
    // The height a camera housing takes at the top; 0 when the screen has none.
    double safeAreaTop = 0;
    // The areas left and right of a camera housing, when the screen reports them.
    std::optional<QRectF> auxiliaryTopLeft;
    std::optional<QRectF> auxiliaryTopRight;
    // Device pixels per point (the backing scale).
    double scale = 1;

    bool operator==(const ScreenInfo&) const = default;
};

// Between X11's y-down logical pixels (origin at the top-left of the virtual desktop) and the
// panel's y-up points. `mainScreen` is the main screen's y-down geometry: its bottom-left corner is
// the y-up origin. The two are exact inverses.
QRectF toYUp(const QRectF& yDown, const QRectF& mainScreen);
QRectF toYDown(const QRectF& yUp, const QRectF& mainScreen);
QPointF toYUp(QPointF yDown, const QRectF& mainScreen);
QPointF toYDown(QPointF yUp, const QRectF& mainScreen);

// The screens, main screen first. No camera housing exists on these screens.
class ScreenSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QList<ScreenInfo> screens() const = 0;
    // The y-down geometry of the main screen, for conversions; empty without screens.
    virtual QRectF mainScreenGeometry() const = 0;

signals:
    // Screens came, went or changed their geometry.
    void screensChanged();
};

// The screens Qt knows, primary first.
class QtScreenSource final : public ScreenSource {
    Q_OBJECT
public:
    explicit QtScreenSource(QObject* parent = nullptr);
    QList<ScreenInfo> screens() const override;
    QRectF mainScreenGeometry() const override;

private:
    void watch(QScreen* screen);
};

} // namespace zarn
