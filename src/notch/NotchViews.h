#pragma once

#include "notch/Equalizer.h"
#include "panel/NotchGeometry.h"
#include "panel/PanelTypes.h"
#include "ui/PaintedItem.h"

#include <QBasicTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// The arithmetic of the notch's views, for QML and for tests. Edges are PanelEdge values.
namespace notchViews {
// The band of an indicator without a camera housing: 300 × 6 at the bottom, 200 × 2 at the top.
QSizeF bandSize(PanelEdge edge);
// How far right of the view's centre the update badge sits: half the band plus 9.
double badgeOffset(PanelEdge edge);
// The size of one wing's content in a band of height `band`; width 0 for no content.
QSizeF wingContentSize(std::optional<NotchWingContent> content, double band);
// The room between the content and the housing's side of the slot.
double wingPadding(double slotWidth, double contentWidth);
// The fused notch: housing plus 20 plus both slots wide (0 before it appears), and the housing
// plus a 5-point strip high when no wing shows.
QSizeF fusedSize(const NotchSilhouette& silhouette, bool appeared);
// The drop target's title for a dropped count and whether the pointer is over the drop area.
QString dropTitle(qint64 droppedCount, bool targeted);
} // namespace notchViews

// The same arithmetic as a QML singleton.
class NotchLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QSizeF bandSize(int edge) const;
    Q_INVOKABLE double badgeOffset(int edge) const;
    // {left, right, band, leftWing, rightWing} of the silhouette beside a housing; `room` is null
    // or {left, right, height}; wings are raw names or "".
    Q_INVOKABLE QVariantMap silhouette(QSizeF camera, const QString& leftWing, const QString& rightWing,
                                       const QVariant& room) const;
    Q_INVOKABLE QSizeF wingContentSize(const QString& content, double band) const;
    Q_INVOKABLE double wingPadding(double slotWidth, double contentWidth) const;
    Q_INVOKABLE QSizeF fusedSize(QSizeF camera, double left, double right, bool hasWings, bool appeared) const;
    Q_INVOKABLE QString dropTitle(qint64 droppedCount, bool targeted) const;
};

// Whether the user's session is the active one: equalizers stop while it is not. The application
// sets it from the session's signals; true until told otherwise.
class NotchSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isSessionActive READ isSessionActive NOTIFY isSessionActiveChanged)
public:
    static NotchSession& instance();
    static NotchSession* create(QQmlEngine*, QJSEngine*);
    bool isSessionActive() const { return m_active; }
    void setSessionActive(bool active);

signals:
    void isSessionActiveChanged();

private:
    NotchSession() = default;
    bool m_active = true;
};

// Seven bars over a soft glow, at the wall clock's phase of the one-minute loop. It moves (redrawn
// at most 30 times a second) only in an exposed window, with the session active and motion not
// reduced; otherwise it is frozen at rest and not redrawn. `still` draws the frame of `stillTime`
// instead. Takes no clicks.
class NotchEqualizer : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // "indicator" or "wing": the look, fixed once set.
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // Draws the still frame of `stillTime` (seconds) instead of the live loop.
    Q_PROPERTY(bool still READ still WRITE setStill NOTIFY stillChanged)
    Q_PROPERTY(double stillTime READ stillTime WRITE setStillTime NOTIFY stillChanged)
    // Whether the loop runs now.
    Q_PROPERTY(bool isMoving READ isMoving NOTIFY isMovingChanged)
    // Frames drawn since creation (for the benchmark).
    Q_PROPERTY(qint64 frames READ frames NOTIFY framesChanged)
public:
    explicit NotchEqualizer(QQuickItem* parent = nullptr);
    ~NotchEqualizer() override;

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString& name);
    const EqualizerStyle& style() const { return m_style; }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool still() const { return m_still; }
    void setStill(bool still);
    double stillTime() const { return m_stillTime; }
    void setStillTime(double time);
    bool isMoving() const { return m_timer.isActive(); }
    qint64 frames() const { return m_frames; }

    // The bar heights (points) and glow opacity drawn at a wall time (seconds since 2001): the
    // loop's when moving, the resting ones when frozen, the formula's when still.
    QList<double> barHeights(double wallSeconds) const;
    double glowOpacity(double wallSeconds) const;
    // The wall time the item draws at; the real clock unless a test sets one.
    static void setWallTime(std::function<double()> source);

    // Starts or stops the loop to match the conditions; repeated calls keep a running loop.
    void syncAnimation();

    void paint(QPainter* painter) override;

signals:
    void styleChanged();
    void reduceMotionChanged();
    void stillChanged();
    void isMovingChanged();
    void framesChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shouldMove() const;
    void watchWindow(QQuickWindow* window);

    QString m_styleName = QStringLiteral("indicator");
    EqualizerStyle m_style = EqualizerStyle::indicator();
    bool m_reduceMotion = false;
    bool m_still = false;
    double m_stillTime = 1.3;
    QBasicTimer m_timer;
    QPointer<QQuickWindow> m_window;
    qint64 m_frames = 0;
};

// A square image drawn to fill the item, cropped to its centre; nothing for a null image.
class NotchImage : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
public:
    explicit NotchImage(QQuickItem* parent = nullptr);
    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};

} // namespace zarn
