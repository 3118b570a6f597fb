#pragma once

#include <QAnimationDriver>

namespace zarn::test {

// Qt Quick's animations, the panel's motions among them, advance only when the test says: install
// it before the windows are made.
class SteppedAnimations final : public QAnimationDriver {
public:
    // Qt's animation timer stops the driver once no animation runs and counts from zero when it
    // starts it again: counted on from before, the first step of the next motion would be every
    // millisecond stepped so far, and the motion would jump to its end.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }
    void step(int milliseconds)
    {
        m_elapsed += milliseconds;
        advance();
    }
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};

} // namespace zarn::test
