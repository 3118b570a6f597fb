#pragma once

#include <QObject>

class QEvent;

namespace zarn {

// The kind of input event the application is handling: code that runs inside the handling of a
// click or a key press can tell it from work nobody asked for.
enum class InputEventKind { None, LeftMouseDown, LeftMouseUp, RightMouseDown, KeyDown, Other };

// The kind of one event; None for events that are not input.
InputEventKind inputEventKind(const QEvent* event);

// Follows the events delivered to the application's windows. The last one stays current until
// the event loop's next turn, the way a platform's "current event" does.
class CurrentEventTracker final : public QObject {
    Q_OBJECT
public:
    explicit CurrentEventTracker(QObject* parent = nullptr);
    ~CurrentEventTracker() override;

    InputEventKind current() const { return m_current; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputEventKind m_current = InputEventKind::None;
    bool m_resetQueued = false;
};

} // namespace zarn
