#pragma once

#include <QEasingCurve>
#include <QPointF>

namespace zarn {

// A damped spring described as the interface describes it: `response` is the period in seconds of
// the undamped oscillation, `dampingFraction` 1.0 settles without overshoot and lower values
// overshoot. Mass 1, stiffness (2π / response)², damping 4π · fraction / response.
struct SpringParameters {
    double response = 0.5;
    double dampingFraction = 1.0;
    bool operator==(const SpringParameters&) const = default;
};

// The closed-form motion of a spring released at `from` with `velocity` (units per second) toward
// `to`. Retargeting mid-flight starts a new solution from `position(t)` and `velocity(t)`, so the
// motion stays continuous in place and speed.
class SpringSolution {
public:
    SpringSolution(SpringParameters parameters, double from, double to, double velocity = 0);

    double position(double seconds) const;
    double velocity(double seconds) const;
    // Whether the spring has come to rest within `epsilon` (distance and speed per second).
    bool isSettled(double seconds, double epsilon = 0.001) const;
    double target() const { return m_to; }

private:
    // Displacement from the target and its derivative.
    double displacement(double t) const;
    double displacementRate(double t) const;

    double m_to;
    double m_x0;
    double m_v0;
    double m_omega;
    double m_zeta;
    // The solution's coefficients (see the constructor).
    double m_a = 0;
    double m_b = 0;
    double m_wd = 0;
    double m_r1 = 0;
    double m_r2 = 0;
};

// The ease curves of the reduced profile, as cubic Béziers.
QEasingCurve easeInCurve();
QEasingCurve easeOutCurve();

} // namespace zarn
