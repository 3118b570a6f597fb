#pragma once

#include <QAbstractAnimation>
#include <QBasicTimer>

#include <chrono>

namespace zarn {

// Ticks animations at a set pace, for a renderer that no display paces. Qt Quick's software
// renderer has no vertical sync to wait for: its animations tick from a 16 ms timer and every tick
// repaints and sends whatever moved, so a reveal costs its number of frames times a repaint of the
// panel. Installed once at start; it ticks only while an animation runs, as Qt's own driver does.
class PacedAnimationDriver final : public QAnimationDriver {
public:
    explicit PacedAnimationDriver(std::chrono::milliseconds interval, QObject* parent = nullptr);

    std::chrono::milliseconds interval() const { return m_interval; }

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent* event) override;

private:
    std::chrono::milliseconds m_interval;
    QBasicTimer m_timer;
};

// The pace of animations drawn by the software renderer: 40 frames a second, where a warm reveal
// costs three fifths of the CPU it does at 60 and still reads as a glide.
inline constexpr std::chrono::milliseconds kSoftwareFrameInterval{25};

// Before the first window: the scene-graph back-end for this machine's display and, where that is
// the software renderer, animations paced at kSoftwareFrameInterval. A graphics card keeps Qt's
// own pacing by the display's vertical sync.
void setUpRendering(QObject* application);

// Animations paced at kSoftwareFrameInterval from now on, for views that the software renderer
// draws whatever the display offers (the panel on a Wayland compositor's layer surface). Once per
// process: a second call changes nothing.
void paceAnimationsForSoftwareRendering(QObject* application);

} // namespace zarn
