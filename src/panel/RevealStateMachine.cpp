/*
 * Decides when the panel appears and goes away by mapping the current state and an event to a next
 * state and an ordered list of effects. It runs no timer and touches no window: the caller carries
 * out the effects and reports timer expiry back as events. Pairs without a transition fall through
 * to an empty list, so ArmTimerFired outside Armed does nothing.
 */
#include "panel/RevealStateMachine.h"

namespace zarn {

namespace {
// Indexed by the enum's integer value, so the entries must keep the order of RevealState;
// kEventNames depends on RevealEvent in the same way.
const QString kStateRaw[] = {QStringLiteral("hidden"), QStringLiteral("armed"),
                             QStringLiteral("revealed"), QStringLiteral("closing")};
const QString kEventNames[] = {
    QStringLiteral("pointerEnteredTrigger"), QStringLiteral("pointerExitedTrigger"),
    QStringLiteral("armTimerFired"),         QStringLiteral("pointerEnteredPanel"),
    QStringLiteral("pointerExitedPanel"),    QStringLiteral("closeTimerFired"),
    QStringLiteral("dismissRequested"),      QStringLiteral("revealRequested")};
} // namespace

QString toRaw(RevealState state) { return kStateRaw[int(state)]; }

std::optional<RevealState> revealStateFromRaw(const QString& raw)
{
    // The bound must grow with RevealState and kStateRaw, or a new state could not be read back.
    for (int i = 0; i < 4; ++i)
        if (kStateRaw[i] == raw)
            return RevealState(i);
    return std::nullopt;
}

QString name(RevealEvent event) { return kEventNames[int(event)]; }

QList<RevealEffect> RevealStateMachine::handle(RevealEvent event)
{
    using S = RevealState;
    using E = RevealEvent;
    using F = RevealEffect;
    const auto go = [this](S next, QList<F> effects) {
        state = next;
        return effects;
    };
    switch (event) {
    case E::PointerEnteredTrigger:
        if (state == S::Hidden)
            return go(S::Armed, {F::ScheduleArm});
        // Closing is entered only from Revealed and the panel is still presented, so cancelling
        // the close is enough.
        if (state == S::Closing)
            return go(S::Revealed, {F::CancelClose});
        break;
    case E::PointerExitedTrigger:
        if (state == S::Armed)
            return go(S::Hidden, {F::CancelArm});
        break;
    case E::ArmTimerFired:
        if (state == S::Armed)
            return go(S::Revealed, {F::PresentPanel});
        break;
    case E::PointerEnteredPanel:
        if (state == S::Closing)
            return go(S::Revealed, {F::CancelClose});
        break;
    case E::PointerExitedPanel:
        if (state == S::Revealed)
            return go(S::Closing, {F::ScheduleClose});
        break;
    case E::CloseTimerFired:
        if (state == S::Closing)
            return go(S::Hidden, {F::DismissPanel});
        break;
    case E::DismissRequested:
        // Armed has not presented the panel yet, so unlike the case below there is nothing to
        // dismiss.
        if (state == S::Armed)
            return go(S::Hidden, {F::CancelArm, F::CancelClose});
        if (state == S::Revealed || state == S::Closing)
            return go(S::Hidden, {F::CancelArm, F::CancelClose, F::DismissPanel});
        break;
    case E::RevealRequested:
        if (state == S::Hidden || state == S::Armed)
            return go(S::Revealed, {F::CancelArm, F::PresentPanel});
        if (state == S::Closing)
            return go(S::Revealed, {F::CancelClose});
        break;
    }
    return {};
}

} // namespace zarn
