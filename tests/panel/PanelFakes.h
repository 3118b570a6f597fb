/*
 * Lets a test play the part of the screens, the pointer, the pasteboard and the panel. The test
 * sets public members or calls a setter to choose the answers, then reads back counters and lists
 * to see what the code under test asked for. There is no timer or event loop here:
 * FakeMonitor::send calls the handler before it returns, and only once start has installed one.
 */
#pragma once

#include "panel/EdgeTriggerController.h"
#include "panel/RevealCoordinator.h"
#include "platform/DragPasteboard.h"
#include "platform/PointerMonitor.h"
#include "platform/Screens.h"

#include <QStringList>

namespace zarn::test {

class FakeScreens final : public ScreenSource {
public:
    // One 1440 by 900 screen unless the test passes its own. With y growing upward, the bottom
    // edge is y = 0 and the top edge y = 900.
    explicit FakeScreens(QList<ScreenInfo> screens = {{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)}})
        : m_screens(std::move(screens)) {}
    QList<ScreenInfo> screens() const override { return m_screens; }
    QRectF mainScreenGeometry() const override { return m_screens.isEmpty() ? QRectF() : m_screens[0].frame; }
    void set(QList<ScreenInfo> screens)
    {
        m_screens = std::move(screens);
        // Emitted after the list is replaced, so that a slot reading screens() finds the new one.
        // Setting an equal list emits too.
        emit screensChanged();
    }

private:
    QList<ScreenInfo> m_screens;
};

class FakeMonitor final : public PointerMonitor {
public:
    void start(PointerEventMask mask, Handler handler) override
    {
        // A start while running keeps the first mask and handler and is not counted, so a second
        // count proves that stop() came in between.
        if (handler_)
            return;
        this->mask = mask;
        handler_ = std::move(handler);
        ++starts;
    }
    void stop() override { handler_ = nullptr; }
    bool isRunning() const override { return bool(handler_); }
    void send(const PointerEvent& event) const
    {
        if (handler_ && (mask & typeOf(event.kind)))
            handler_(event);
    }
    PointerEventMask mask;
    Handler handler_;
    int starts = 0;
};

class FakePointer final : public PointerState {
public:
    std::optional<QPointF> location() const override { return position; }
    bool isLeftButtonDown() const override { return leftDown; }
    QPointF position;
    bool leftDown = false;
};

class FakePasteboard final : public DragPasteboard {
public:
    qint64 changeCount() const override { return count; }
    std::optional<bool> offersFiles() const override
    {
        // Counted even when the answer is nullopt; mutable because the query is const.
        ++reads;
        return files;
    }
    qint64 count = 0;
    std::optional<bool> files = false;
    mutable int reads = 0;
};

class FakeIndicator final : public EdgeIndicatorSurface {
public:
    void setIndicatorState(EdgeIndicatorState s) override
    {
        // Only changes are recorded: from Idle, setting Idle again adds nothing.
        if (s != state)
            states << s;
        state = s;
    }
    void setIndicatorPanelScreen(std::optional<QRectF> frame) override { panelScreen = frame; }
    void setIndicatorAppeared(bool appeared) override { hasAppeared = appeared; }
    EdgeIndicatorState state = EdgeIndicatorState::Idle;
    QList<EdgeIndicatorState> states;
    std::optional<QRectF> panelScreen;
    bool hasAppeared = true;
};

// A trigger that records what the coordinator asks of it.
class FakeTrigger final : public EdgeTriggering {
public:
    void start() override { ++starts; }
    void setIndicatorState(EdgeIndicatorState state) override { indicator.setIndicatorState(state); }
    void setPanelScreen(std::optional<QRectF> frame) override { indicator.setIndicatorPanelScreen(frame); }
    FakeIndicator indicator;
    int starts = 0;
};

// A panel controller reduced to what the coordinator reads.
class FakePanel final : public PanelPresenting {
public:
    void presentPanel(const QRectF& screenFrame) override
    {
        ++presents;
        frame = screenFrame;
        visible = true;
    }
    void dismissPanel() override
    {
        ++dismisses;
        // The frame goes at once, but visible stays true until the test clears it.
        frame.reset();
    }
    bool hasWindow() const override { return true; }
    bool isWindowVisible() const override { return visible; }
    bool isKeyWindow() const override { return key; }
    bool isApplicationHidden() const override { return appHidden; }
    std::optional<QRectF> currentScreenFrame() const override { return frame; }
    QRectF hoverRect() override { return hover; }
    void auditEditing(bool pointerAway) override { audits << pointerAway; }
    QString statusLine() const override { return QStringLiteral("état"); }

    int presents = 0;
    int dismisses = 0;
    std::optional<QRectF> frame;
    bool visible = false;
    bool key = false;
    bool appHidden = false;
    // Centred on the default screen, as 460 + 520 / 2 = 720, and starting 10 below its bottom
    // edge.
    QRectF hover{460, -10, 520, 248};
    QList<bool> audits;
};

} // namespace zarn::test
