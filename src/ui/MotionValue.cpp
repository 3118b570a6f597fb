#include "ui/MotionValue.h"

#include <cmath>

namespace zarn {

// Ticks with the animation timer, which Qt Quick drives from the window's frames.
class MotionValue::Driver final : public QAbstractAnimation {
public:
    explicit Driver(MotionValue* owner) : QAbstractAnimation(owner), m_owner(owner) {}
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int msecs) override
    {
        const int step = msecs - m_last;
        m_last = msecs;
        if (step > 0)
            m_owner->advance(std::chrono::milliseconds(step));
    }
    void updateState(State newState, State) override
    {
        if (newState == Running)
            m_last = currentTime();
    }

private:
    MotionValue* m_owner;
    int m_last = 0;
};

MotionValue::MotionValue(QObject* parent) : QObject(parent) {}

MotionValue::~MotionValue()
{
    if (m_driver)
        m_driver->stop();
}

void MotionValue::setTarget(double target)
{
    if (m_hasTarget && target == m_target)
        return;
    const bool first = !m_hasTarget;
    m_hasTarget = true;
    m_target = target;
    emit targetChanged();
    if (first || !m_enabled || m_curve.duration <= 0) {
        snap();
        return;
    }
    const bool wasRunning = running();
    const double from = m_value;
    if (m_curve.kind == MotionCurve::Kind::Spring) {
        m_segment = Segment{SpringSolution(m_curve.springParameters(), from, target, velocity())};
    } else {
        QEasingCurve easing = m_curve.kind == MotionCurve::Kind::EaseIn    ? easeInCurve()
                              : m_curve.kind == MotionCurve::Kind::EaseOut ? easeOutCurve()
                                                                           : QEasingCurve(QEasingCurve::Linear);
        m_segment = Segment{Eased{from, target, m_curve.duration, easing}};
    }
    if (!wasRunning)
        emit runningChanged();
    // Most values never move (a home has hundreds at rest): the driver comes with the first motion.
    if (m_frameDriven && !m_driver)
        m_driver = new Driver(this);
    if (m_frameDriven && m_driver->state() != QAbstractAnimation::Running)
        m_driver->start();
}

void MotionValue::setCurve(const MotionCurve& curve)
{
    if (curve == m_curve)
        return;
    m_curve = curve;
    emit curveChanged();
}

void MotionValue::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    if (!enabled)
        snap();
}

void MotionValue::setFrameDriven(bool driven)
{
    m_frameDriven = driven;
    if (!driven && m_driver)
        m_driver->stop();
}

double MotionValue::positionAt(const Segment& segment, double t) const
{
    if (const auto* spring = std::get_if<SpringSolution>(&segment.motion))
        return spring->position(t);
    const auto& eased = std::get<Eased>(segment.motion);
    const double progress = eased.seconds > 0 ? std::clamp(t / eased.seconds, 0.0, 1.0) : 1.0;
    return eased.from + (eased.to - eased.from) * eased.easing.valueForProgress(progress);
}

double MotionValue::velocity() const
{
    if (!m_segment)
        return 0;
    if (const auto* spring = std::get_if<SpringSolution>(&m_segment->motion))
        return spring->velocity(m_segment->elapsed);
    const double t = m_segment->elapsed;
    const double h = 0.001;
    return (positionAt(*m_segment, t + h) - positionAt(*m_segment, std::max(0.0, t - h))) / (t + h - std::max(0.0, t - h));
}

void MotionValue::advance(Duration d)
{
    if (!m_segment)
        return;
    m_segment->elapsed += toSeconds(d);
    const double t = m_segment->elapsed;
    bool done;
    if (const auto* spring = std::get_if<SpringSolution>(&m_segment->motion)) {
        // Rest is judged against the size of the move, so a scale of 1 and a width of 300 both stop
        // once the remaining motion is invisible: what is left of the move below that step, and the
        // speed too slow to cover it in a tenth of a second. Holding out for a speed of that step
        // per second drew five more frames at the end of a reveal, each moving nothing visible.
        const double step = 0.0005 * std::max(1.0, std::abs(m_target));
        done = std::abs(spring->position(t) - m_target) < step && std::abs(spring->velocity(t)) < 10 * step;
    } else {
        done = t >= std::get<Eased>(m_segment->motion).seconds;
    }
    if (done)
        finish();
    else
        setValue(positionAt(*m_segment, t));
}

void MotionValue::snap()
{
    setValue(m_target);
    if (m_segment) {
        m_segment.reset();
        if (m_driver)
            m_driver->stop();
        emit runningChanged();
    }
}

void MotionValue::finish() { snap(); }

void MotionValue::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace zarn
