#include "modules/focus/FocusTimer.h"

#include "services/SignalLamp.h"
#include "platform/SoundPlayer.h"

#include <QCoreApplication>

namespace zarn {

FocusTimer::Pulses::Pulses(SignalLamp& lamp, Clock& clock, int count) : m_lamp(&lamp), m_clock(clock), m_left(count) {}

std::shared_ptr<FocusTimer::Pulses> FocusTimer::playPhaseEndCue(const PhaseEnd& end, SignalLamp* lamp,
                                                                SoundPlayer& sounds, Clock& clock)
{
    if (end.wasMissed)
        return nullptr;
    const bool afterFocus = end.finished == Phase::Focus;
    if (!end.isMuted)
        sounds.play(afterFocus ? QStringLiteral("Glass") : QStringLiteral("Purr"));
    if (!lamp || !lamp->isEnabled())
        return nullptr;
    std::shared_ptr<Pulses> pulses(new Pulses(*lamp, clock, afterFocus ? 3 : 2));
    Pulses::step(pulses);
    return pulses;
}

// One step of the pulses: a flash every 15 ms until the pulse's 140 ms have passed, then 170 ms of
// darkness before the next pulse. Each flash restarts the lamp's own 35 ms off timer, so the light
// stays on through a pulse and goes dark in the gaps. The scheduled step holds the pulses, so they
// run to their end when the caller drops its handle.
void FocusTimer::Pulses::step(const std::shared_ptr<Pulses>& self)
{
    Pulses& p = *self;
    const auto next = [&self](Duration delay, Duration tolerance) {
        self->m_clock.schedule(delay, [self] { step(self); }, tolerance).detach();
    };
    if (!p.m_inPulse) {
        if (p.m_left <= 0) {
            p.m_finished = true;
            return;
        }
        p.m_inPulse = true;
        p.m_deadline = p.m_clock.now() + kPulse;
    } else if (p.m_clock.now() >= p.m_deadline) {
        p.m_inPulse = false;
        if (--p.m_left <= 0) {
            p.m_finished = true;
            return;
        }
        next(kGap, {});
        return;
    }
    if (p.m_cancelled || !p.m_lamp || !p.m_lamp->isEnabled() || !p.m_lamp->canLight()) {
        p.m_finished = true;
        return;
    }
    p.m_lamp->flash();
    next(kFlashStep, kFlashTolerance);
}

QString FocusTimer::phaseEndMessage(Phase finished, Phase next, bool startedNext)
{
    if (finished != Phase::Focus)
        return startedNext ? QCoreApplication::translate("Focus", "Pause terminée, la session reprend.")
                           : QCoreApplication::translate("Focus", "Pause terminée, à vous de reprendre.");
    if (next == Phase::LongBreak)
        return startedNext ? QCoreApplication::translate("Focus", "Cycle terminé, la pause longue commence.")
                           : QCoreApplication::translate("Focus", "Cycle terminé, place à la pause longue.");
    return startedNext ? QCoreApplication::translate("Focus", "Session terminée, la pause commence.")
                       : QCoreApplication::translate("Focus", "Session terminée, bien joué.");
}

} // namespace zarn
