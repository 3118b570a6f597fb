#pragma once

#include "services/KeystrokeSource.h"

#include <functional>
#include <memory>

namespace zarn::test {

// A keystroke listener whose tap can be refused (`canArm`, shared so a test can change it after the
// listener was made), and whose keys the test presses.
class FakeKeystrokes final : public KeystrokeSource {
public:
    explicit FakeKeystrokes(std::shared_ptr<bool> canArm = std::make_shared<bool>(true)) : canArm(std::move(canArm)) {}
    bool isArmed() const override { return armed; }
    void start(std::function<void()> onKeystroke) override
    {
        handler = std::move(onKeystroke);
        armed = *canArm;
    }
    void stop() override
    {
        armed = false;
        handler = nullptr;
    }
    void setListening(bool listening) override
    {
        if (handler)
            armed = listening && *canArm;
    }
    void press()
    {
        if (armed && handler)
            handler();
    }
    std::shared_ptr<bool> canArm;
    bool armed = false;
    std::function<void()> handler;
};

} // namespace zarn::test
