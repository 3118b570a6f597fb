/*
 * Holds two constant tables of motions, each built on first use and shared by reference. A motion
 * added to the struct needs an entry in both, since a missing one falls back to a spring of zero
 * length, which makes a MotionValue jump.
 */
#include "ui/MotionProfile.h"

namespace zarn {

const MotionProfile& MotionProfile::standard()
{
    // Damping below 1.0 overshoots, most of all in pop at 0.60; dismiss, content, unveil and hover
    // settle without it.
    static const MotionProfile profile{
        .reveal = MotionCurve::spring(0.48, 0.86),
        .dismiss = MotionCurve::spring(0.32, 1.0),
        .content = MotionCurve::spring(0.24, 1.0),
        .unveil = MotionCurve::spring(0.38, 1.0),
        .hover = MotionCurve::spring(0.18, 1.0),
        .notch = MotionCurve::spring(0.22, 0.9),
        .toggle = MotionCurve::spring(0.22, 0.68),
        .expand = MotionCurve::spring(0.34, 0.9),
        .pop = MotionCurve::spring(0.30, 0.60),
        .tick = MotionCurve::linear(1.0),
        .usesTranslation = true,
    };
    return profile;
}

const MotionProfile& MotionProfile::reduced()
{
    // Apart from tick, each curve is shorter than its standard counterpart: reveal takes 0.20 s
    // against a response of 0.48.
    static const MotionProfile profile{
        .reveal = MotionCurve::easeOut(0.20),
        .dismiss = MotionCurve::easeIn(0.16),
        .content = MotionCurve::easeOut(0.14),
        .unveil = MotionCurve::easeOut(0.18),
        .hover = MotionCurve::easeOut(0.11),
        .notch = MotionCurve::easeOut(0.14),
        .toggle = MotionCurve::easeOut(0.12),
        .expand = MotionCurve::easeOut(0.16),
        .pop = MotionCurve::easeOut(0.12),
        .tick = MotionCurve::linear(1.0),
        .usesTranslation = false,
    };
    return profile;
}

} // namespace zarn
