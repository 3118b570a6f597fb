#pragma once

#include "platform/Clock.h"
#include "ui/MotionProfile.h"

#include <QAbstractAnimation>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <variant>

namespace zarn {

// A number that moves to its target with one of the profile's motions. Bind a property to `value`
// and set `target`: a spring picks up from the current value and velocity when the target changes
// mid-flight, a timed curve starts over from the current value.
//     MotionValue { id: thumbX; target: root.isOn ? 17 : 2; curve: Motion.toggle }
//     Rectangle { x: thumbX.value }
// The first target is taken at once, so a view appears at rest.
class MotionValue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Where the value is heading.
    Q_PROPERTY(double target READ target WRITE setTarget NOTIFY targetChanged)
    // The current value, updated every frame while moving.
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    // How it moves; a curve of zero length jumps.
    Q_PROPERTY(zarn::MotionCurve curve READ curve WRITE setCurve NOTIFY curveChanged)
    // False: the value follows the target at once.
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    // Whether the value is still on its way.
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    explicit MotionValue(QObject* parent = nullptr);
    ~MotionValue() override;

    double target() const { return m_target; }
    void setTarget(double target);
    double value() const { return m_value; }
    MotionCurve curve() const { return m_curve; }
    void setCurve(const MotionCurve& curve);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool running() const { return m_segment.has_value(); }
    // Velocity in units per second.
    double velocity() const;

    // Jumps to the target and stops.
    Q_INVOKABLE void snap();
    // Moves the motion forward by d; the frame driver calls it, and tests call it to sample.
    void advance(Duration d);
    // Tests drive the motion by hand: no frame driver runs.
    void setFrameDriven(bool driven);

signals:
    void targetChanged();
    void valueChanged();
    void curveChanged();
    void enabledChanged();
    void runningChanged();

private:
    struct Eased {
        double from;
        double to;
        double seconds;
        QEasingCurve easing;
    };
    struct Segment {
        std::variant<SpringSolution, Eased> motion;
        double elapsed = 0;
    };
    double positionAt(const Segment& segment, double t) const;
    void setValue(double value);
    void finish();

    class Driver;
    double m_target = 0;
    double m_value = 0;
    bool m_hasTarget = false;
    bool m_enabled = true;
    bool m_frameDriven = true;
    MotionCurve m_curve = MotionCurve::spring(0.22, 1.0);
    std::optional<Segment> m_segment;
    Driver* m_driver = nullptr;
};

} // namespace zarn
