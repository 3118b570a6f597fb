/*
 * Evaluates a damped spring in closed form, so the position at a given time needs no stepping and
 * no earlier frame. The constructor picks one of three damping cases and solves its coefficients
 * from the start offset and velocity; the const methods then choose the matching formula by the
 * same test on m_zeta. The two Bézier ease curves at the end are independent of the spring.
 */
#include "ui/Spring.h"

#include <cmath>
#include <numbers>

namespace zarn {

// The lower limits keep m_omega finite for a response of 0 and stop negative damping from growing
// the motion. A response of 0.5 gives ω = 2π / 0.5 ≈ 12.57.
SpringSolution::SpringSolution(SpringParameters parameters, double from, double to, double velocity)
    : m_to(to)
    , m_x0(from - to)
    , m_v0(velocity)
    , m_omega(2 * std::numbers::pi / std::max(parameters.response, 1e-4))
    , m_zeta(std::max(parameters.dampingFraction, 0.0))
{
    // x(t) = e^(−ζωt) (a cos ωd t + b sin ωd t) below critical damping, (a + b t) e^(−ωt) at it,
    // a e^(r1 t) + b e^(r2 t) above it.
    const double w = m_omega;
    const double z = m_zeta;
    if (z < 1) {
        m_wd = w * std::sqrt(1 - z * z);
        m_a = m_x0;
        // Solved from x'(0) = −ζω·a + ωd·b = v0.
        m_b = (m_v0 + z * w * m_x0) / m_wd;
    } else if (z == 1) {
        m_a = m_x0;
        m_b = m_v0 + w * m_x0;
    } else {
        const double s = w * std::sqrt(z * z - 1);
        m_r1 = -z * w + s;
        m_r2 = -z * w - s;
        // Solved from a + b = x0 and r1·a + r2·b = v0.
        m_b = (m_v0 - m_r1 * m_x0) / (m_r2 - m_r1);
        m_a = m_x0 - m_b;
    }
}

double SpringSolution::displacement(double t) const
{
    if (m_zeta < 1)
        return std::exp(-m_zeta * m_omega * t) * (m_a * std::cos(m_wd * t) + m_b * std::sin(m_wd * t));
    if (m_zeta == 1)
        return std::exp(-m_omega * t) * (m_a + m_b * t);
    return m_a * std::exp(m_r1 * t) + m_b * std::exp(m_r2 * t);
}

double SpringSolution::displacementRate(double t) const
{
    if (m_zeta < 1) {
        const double c = std::cos(m_wd * t);
        const double s = std::sin(m_wd * t);
        return std::exp(-m_zeta * m_omega * t)
               * (-m_zeta * m_omega * (m_a * c + m_b * s) + m_wd * (m_b * c - m_a * s));
    }
    if (m_zeta == 1)
        return std::exp(-m_omega * t) * (m_b - m_omega * (m_a + m_b * t));
    return m_a * m_r1 * std::exp(m_r1 * t) + m_b * m_r2 * std::exp(m_r2 * t);
}

double SpringSolution::position(double seconds) const { return m_to + displacement(seconds); }

// The target is constant, so the displacement's rate is the velocity itself.
double SpringSolution::velocity(double seconds) const { return displacementRate(seconds); }

bool SpringSolution::isSettled(double seconds, double epsilon) const
{
    // Both are tested because an oscillating spring passes its target with displacement 0 while
    // still moving fast.
    return std::abs(displacement(seconds)) < epsilon && std::abs(displacementRate(seconds)) < epsilon;
}

QEasingCurve easeInCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return curve;
}

QEasingCurve easeOutCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace zarn
