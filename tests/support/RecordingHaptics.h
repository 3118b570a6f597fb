#pragma once

#include "platform/HapticFeedback.h"

#include <QList>

namespace zarn::test {

// Keeps every tick asked for, in order.
class RecordingHaptics final : public HapticFeedback {
public:
    bool isAvailable() const override { return true; }
    void perform(Pattern pattern) override { performed.append(pattern); }

    QList<Pattern> performed;
};

} // namespace zarn::test
