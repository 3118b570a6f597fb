#pragma once

#include <QString>

namespace zarn {

// A short tactile tick on a trackpad that can give one, as confirmation of a small action (a box
// checked). Main thread only.
class HapticFeedback {
public:
    // What the tick means; the hardware chooses how it feels.
    enum class Pattern { Alignment, LevelChange, Generic };

    virtual ~HapticFeedback() = default;

    // Whether a tick can be felt at all; when not, `unavailableReason` says why.
    virtual bool isAvailable() const = 0;
    virtual QString unavailableReason() const { return {}; }
    // Plays the tick now; does nothing where no tick can be felt.
    virtual void perform(Pattern pattern) = 0;
};

// The desktop has no tactile feedback to drive: every tick is dropped.
class SilentHapticFeedback final : public HapticFeedback {
public:
    bool isAvailable() const override { return false; }
    QString unavailableReason() const override;
    void perform(Pattern) override {}

    // One shared instance for the application.
    static SilentHapticFeedback& shared();
};

} // namespace zarn
