#pragma once

#include "panel/PanelTypes.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"
#include "ui/MotionProfile.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zarn {

// The looping edge-push demo of the how-it-works page: the mock panel opens 0.7 s after the demo
// starts, stays out 1.9 s, closes, and 0.65 s later the demo moves to the other edge (bottom, top,
// bottom…), one cycle every 3.25 s. With reduced motion the panel opens once and nothing moves
// after that. It runs on the views' clock from the moment it is made in a page until the page goes
// (or `running` turns false), so no step reaches a page that is no longer shown.
//     GestureDemo { id: demo; reduceMotion: Motion.reduceMotion }
class GestureDemo : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Whether the mock panel is out.
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    // The edge being shown: bottom, then top, and so on.
    Q_PROPERTY(zarn::PanelEdges::PanelEdge edge READ edge NOTIFY edgeChanged)
    Q_PROPERTY(bool isTop READ isTop NOTIFY edgeChanged)
    // The edge's label ("En bas", "En haut") and symbol.
    Q_PROPERTY(QString edgeTitle READ edgeTitle NOTIFY edgeChanged)
    Q_PROPERTY(QString edgeSymbol READ edgeSymbol NOTIFY edgeChanged)
    // The desktop's reduce-motion setting as the demo starts.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // The pointer's spring (response 0.6 s, damping 0.85), for its moves between edges and presses.
    Q_PROPERTY(zarn::MotionCurve pointerSpring READ pointerSpring CONSTANT)
    // False stops the loop; true (the default) runs it from a closed panel at the bottom edge.
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
public:
    static constexpr Duration kBeforeOpening = 700ms;
    static constexpr Duration kOpenFor = 1900ms;
    static constexpr Duration kBeforeSwitching = 650ms;

    explicit GestureDemo(QObject* parent = nullptr);
    // For tests and C++ owners; QML uses the views' clock.
    explicit GestureDemo(Clock& clock, QObject* parent = nullptr);
    ~GestureDemo() override;

    bool isOpen() const { return m_open; }
    PanelEdge edge() const { return m_edge; }
    bool isTop() const { return m_edge == PanelEdge::Top; }
    QString edgeTitle() const;
    QString edgeSymbol() const;
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool running() const { return m_running; }
    static MotionCurve pointerSpring() { return MotionCurve::spring(0.6, 0.85); }
    void setRunning(bool running);

    // The edge after this one in the demo's list [bottom, top]; any other edge goes to bottom.
    static PanelEdge nextEdge(PanelEdge edge);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void isOpenChanged();
    void edgeChanged();
    void reduceMotionChanged();
    void runningChanged();

private:
    void restart();
    void stop();
    QCoro::Task<> loop(CancelToken token);
    void setOpen(bool open);
    void setEdge(PanelEdge edge);

    QPointer<Clock> m_clock;
    bool m_open = false;
    PanelEdge m_edge = PanelEdge::Bottom;
    bool m_reduceMotion = false;
    bool m_running = true;
    bool m_complete = true;
    std::unique_ptr<CancelSource> m_cancel;
};

} // namespace zarn
