/*
 * Turns pointer positions on a dial into phase lengths and computes what the focus views display.
 * FocusDialDrag::moved converts a point to an angle, hands it to the FocusDialJog of the current
 * drag and writes a changed minute count to the timer. The first move only opens the jog, and
 * ended() must close it so that the next drag starts afresh. The FocusViews functions keep no
 * state and derive their answers from their arguments.
 */
#include "modules/focus/FocusDial.h"

#include "modules/focus/FocusTimer.h"

#include <QCoreApplication>

#include <cmath>
#include <numbers>

namespace zarn {

std::optional<qint64> FocusDialJog::advance(double angle)
{
    // Angles jump at 6 o'clock: going from 170 to −170 gives −340 here, which the correction turns
    // into the 20 degrees really travelled.
    double turned = angle - lastAngle;
    if (turned > 180)
        turned -= 360;
    else if (turned < -180)
        turned += 360;
    lastAngle = angle;
    carry += turned;
    // Truncating toward zero makes both directions need six full degrees. A carry of 15 gives 2
    // steps and leaves 3; −15 gives −2 and leaves −3.
    const auto steps = qint64(std::trunc(carry / kDegreesPerMinute));
    if (steps == 0)
        return std::nullopt;
    carry -= double(steps) * kDegreesPerMinute;
    const qint64 wanted = minutes + steps;
    const qint64 reached = std::min(std::max(wanted, lower), upper);
    // A leftover of 5 degrees past the bound would otherwise make the first minute back cost 11
    // degrees instead of 6.
    if (reached != wanted)
        carry = 0;
    if (reached == minutes)
        return std::nullopt;
    minutes = reached;
    return reached;
}

FocusDialDrag::FocusDialDrag(QObject* parent) : QObject(parent) {}

void FocusDialDrag::setTimer(FocusTimer* timer)
{
    if (m_timer == timer)
        return;
    m_timer = timer;
    emit timerChanged();
}

std::optional<double> FocusDialDrag::angleAt(double x, double y)
{
    const double dx = x - kCentre;
    const double dy = kCentre - y;
    // Near the centre a tiny movement swings the angle widely, so such points give none and
    // moved() ignores them.
    if (dx * dx + dy * dy <= kDeadZone * kDeadZone)
        return std::nullopt;
    // Passing dx first measures clockwise from the top, with dy already flipped to point up: (150,
    // 75) gives dx 75 and dy 0, so 90 degrees.
    return std::atan2(dx, dy) * 180 / std::numbers::pi;
}

void FocusDialDrag::moved(double x, double y)
{
    if (!m_timer || !m_timer->isIdle())
        return;
    const auto angle = angleAt(x, y);
    if (!angle)
        return;
    // Adds the shortest turn to the unwrapped angle: with the knob at 350 and the pointer at 10,
    // the remainder of −340 is 20, so the knob goes on to 370 instead of spinning back.
    m_knobAngle += std::remainder(*angle - m_knobAngle, 360.0);
    emit knobAngleChanged();
    const FocusPhase phase = m_timer->phase();
    if (!m_jog) {
        const auto [lower, upper] = FocusSettings::bounds(phase);
        const qint64 minutes = std::clamp(m_timer->settings().minutes(phase), lower, upper);
        // Starting from the pointer's own angle with no carry lets a drag begin anywhere on the
        // dial without changing the length.
        m_jog = FocusDialJog{lower, upper, minutes, *angle, 0};
        emit isJoggingChanged();
        return;
    }
    const auto reached = m_jog->advance(*angle);
    if (!reached)
        return;
    m_timer->setLength(phase, int(*reached));
    if (m_jog->ticksAt(*reached))
        emit levelTick();
}

void FocusDialDrag::ended()
{
    if (m_jog) {
        m_jog.reset();
        emit isJoggingChanged();
    }
}

// MARK: - What the views show

double FocusViews::arcFraction(bool hasAppeared, bool idle, const QVariant& remaining, double length)
{
    if (!hasAppeared)
        return 0;
    if (idle)
        return 1;
    if (!remaining.isValid() || remaining.isNull() || !(length > 0))
        return 0;
    const double fraction = remaining.toDouble() / length;
    return std::isnan(fraction) || fraction < 0 ? 0 : std::min(fraction, 1.0);
}

double FocusViews::arcOpacity(bool idle, bool paused)
{
    return idle ? 0.24 : paused ? 0.5 : 1;
}

int FocusViews::activeDot(bool inFocus, qint64 completed, int sessionsPerCycle)
{
    if (!inFocus)
        return -1;
    // Extra sessions stay on the last dot: 5 completed of 4 gives index 3.
    return int(std::min<qint64>(sessionsPerCycle - 1, std::max<qint64>(completed, 0)));
}

int FocusViews::doneDots(qint64 completed, int sessionsPerCycle)
{
    return int(std::clamp<qint64>(completed, 0, sessionsPerCycle));
}

QString FocusViews::dotsLabel(bool inFocus, qint64 completed, int sessionsPerCycle)
{
    // Focus names the session under way, a break the one just completed. With 2 of 4 done, focus
    // reads session 3 and a break session 2.
    const int shown = inFocus ? activeDot(true, completed, sessionsPerCycle)
                              : std::max(0, doneDots(completed, sessionsPerCycle) - 1);
    return QCoreApplication::translate("Focus", "Session %1 sur %2").arg(shown + 1).arg(sessionsPerCycle);
}

FocusViews::Controls FocusViews::controls(bool running, bool paused, FocusPhase phase, bool hasLastStop)
{
    Controls c{primaryTitle(running, paused, phase), primarySymbol(running, paused), {}};
    if (running || paused) {
        c.secondary = {QStringLiteral("extend"), QStringLiteral("skip"), QStringLiteral("stop")};
        return c;
    }
    // FocusTimer::undoStop() acts only while idle, so undo is offered only on this path.
    if (hasLastStop)
        c.secondary << QStringLiteral("undo");
    if (phase != FocusPhase::Focus)
        c.secondary << QStringLiteral("skipBreak");
    return c;
}

QString FocusViews::primaryTitle(bool running, bool paused, FocusPhase phase)
{
    if (running)
        return QCoreApplication::translate("Focus", "Pause");
    if (paused)
        return QCoreApplication::translate("Focus", "Reprendre");
    return phase == FocusPhase::Focus ? QCoreApplication::translate("Focus", "Démarrer")
                                      : QCoreApplication::translate("Focus", "Démarrer la pause");
}

QString FocusViews::primarySymbol(bool running, bool)
{
    return running ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QStringList FocusViews::secondaryButtons(bool running, bool paused, FocusPhase phase, bool hasLastStop)
{
    return controls(running, paused, phase, hasLastStop).secondary;
}

QString FocusViews::phaseSymbol(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::ShortBreak:
        return QStringLiteral("cup.and.saucer.fill");
    case FocusPhase::LongBreak:
        return QStringLiteral("leaf.fill");
    case FocusPhase::Focus:
        break;
    }
    return QStringLiteral("target");
}

QString FocusViews::minutesText(qint64 minutes)
{
    return QCoreApplication::translate("Focus", "%1 min").arg(QLocale().toString(minutes));
}

namespace {

std::pair<qint64, qint64> settingBounds(FocusViews::Setting setting)
{
    switch (setting) {
    case FocusViews::Setting::ShortBreak:
        return FocusSettings::bounds(FocusPhase::ShortBreak);
    case FocusViews::Setting::LongBreak:
        return FocusSettings::bounds(FocusPhase::LongBreak);
    case FocusViews::Setting::SessionsPerCycle:
        return {FocusSettings::kCycleMin, FocusSettings::kCycleMax};
    case FocusViews::Setting::Focus:
        break;
    }
    return FocusSettings::bounds(FocusPhase::Focus);
}

} // namespace

bool FocusViews::canDecrease(Setting setting, qint64 value)
{
    return value > settingBounds(setting).first;
}

bool FocusViews::canIncrease(Setting setting, qint64 value)
{
    return value < settingBounds(setting).second;
}

} // namespace zarn
