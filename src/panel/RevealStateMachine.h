#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zarn {

// Whether the panel is hidden, about to appear, shown, or about to close.
enum class RevealState { Hidden, Armed, Revealed, Closing };
QString toRaw(RevealState state);
std::optional<RevealState> revealStateFromRaw(const QString& raw);

enum class RevealEvent {
    PointerEnteredTrigger,
    PointerExitedTrigger,
    ArmTimerFired,
    PointerEnteredPanel,
    PointerExitedPanel,
    CloseTimerFired,
    DismissRequested,
    RevealRequested,
};
// The case name, as the traces print it ("pointerEnteredTrigger").
QString name(RevealEvent event);

enum class RevealEffect { ScheduleArm, CancelArm, ScheduleClose, CancelClose, PresentPanel, DismissPanel };

// The reveal decisions as a plain value: each transition depends on the state and the event alone,
// and the effects come back in the order they must be carried out.
struct RevealStateMachine {
    RevealState state = RevealState::Hidden;

    // Applies the transition and returns its effects; a pair with no transition returns nothing and
    // keeps the state.
    QList<RevealEffect> handle(RevealEvent event);

    bool operator==(const RevealStateMachine&) const = default;
};

} // namespace zarn
