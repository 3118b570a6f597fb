#pragma once

#include "ui/Spring.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// One named motion: a spring (response and damping) or a timed curve (ease-in, ease-out, linear).
struct MotionCurve {
    Q_GADGET
    QML_VALUE_TYPE(motionCurve)
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(double duration MEMBER duration CONSTANT)
    Q_PROPERTY(double dampingFraction MEMBER dampingFraction CONSTANT)
    Q_PROPERTY(int durationMs READ durationMs CONSTANT)
public:
    enum class Kind { Spring, EaseIn, EaseOut, Linear };
    Q_ENUM(Kind)

    Kind kind = Kind::Spring;
    // Seconds: the response of a spring, the length of a timed curve.
    double duration = 0;
    // Springs only: 1.0 settles without overshoot, lower values overshoot.
    double dampingFraction = 1.0;

    static MotionCurve spring(double response, double damping) { return {Kind::Spring, response, damping}; }
    static MotionCurve easeIn(double seconds) { return {Kind::EaseIn, seconds, 1.0}; }
    static MotionCurve easeOut(double seconds) { return {Kind::EaseOut, seconds, 1.0}; }
    static MotionCurve linear(double seconds) { return {Kind::Linear, seconds, 1.0}; }

    SpringParameters springParameters() const { return {duration, dampingFraction}; }
    // For views that can only run a timed animation (a cross-fade): the curve's length in ms.
    int durationMs() const { return int(duration * 1000 + 0.5); }
    bool operator==(const MotionCurve&) const = default;
};

// The timings of every kind of motion the interface makes, in the standard (springs) or the
// reduced (short ease curves) variant.
struct MotionProfile {
    MotionCurve reveal;
    MotionCurve dismiss;
    MotionCurve content;
    MotionCurve unveil;
    MotionCurve hover;
    MotionCurve notch;
    MotionCurve toggle;
    MotionCurve expand;
    MotionCurve pop;
    MotionCurve tick;
    // False tells views to fade instead of moving content (slides, offsets, numeric rolls).
    bool usesTranslation = true;

    static const MotionProfile& standard();
    static const MotionProfile& reduced();
    bool operator==(const MotionProfile&) const = default;
};

} // namespace zarn
