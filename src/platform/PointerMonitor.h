#pragma once

#include <QFlags>
#include <QPointF>

#include <functional>
#include <optional>

class QWindow;

namespace zarn {

// One pointer event seen anywhere on the desktop, in y-up points.
struct PointerEvent {
    enum class Kind { LeftDown, LeftUp, RightDown, RightUp, Moved, LeftDragged, RightDragged, OtherDragged };
    Kind kind = Kind::Moved;
    // The device's own movement; it keeps coming while the pointer is pinned at a screen edge.
    double deltaX = 0;
    double deltaY = 0;
    // Where the pointer was, when known.
    std::optional<QPointF> location;
    // This application's window under the pointer, or null when the event belongs to another one.
    QWindow* window = nullptr;
};

enum class PointerEventType {
    LeftDown = 1 << 0,
    LeftUp = 1 << 1,
    RightDown = 1 << 2,
    RightUp = 1 << 3,
    Moved = 1 << 4,
    LeftDragged = 1 << 5,
    RightDragged = 1 << 6,
    OtherDragged = 1 << 7,
};
Q_DECLARE_FLAGS(PointerEventMask, PointerEventType)
Q_DECLARE_OPERATORS_FOR_FLAGS(PointerEventMask)

inline PointerEventType typeOf(PointerEvent::Kind kind) { return PointerEventType(1 << int(kind)); }

// Reports pointer events of the whole desktop, this application's included, to one handler.
class PointerMonitor {
public:
    using Handler = std::function<void(const PointerEvent&)>;
    virtual ~PointerMonitor() = default;
    // Starts reporting the events of the mask; a second start while running keeps the first handler.
    virtual void start(PointerEventMask mask, Handler handler) = 0;
    // Stops; harmless when stopped.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

// The pointer's state as it is now.
class PointerState {
public:
    virtual ~PointerState() = default;
    // y-up points; none when it can't be read.
    virtual std::optional<QPointF> location() const = 0;
    virtual bool isLeftButtonDown() const = 0;
};

} // namespace zarn
