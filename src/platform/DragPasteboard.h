#pragma once

#include <QtGlobal>

#include <optional>

namespace zarn {

// The pasteboard a drag writes to: its change count grows with every new drag, and it tells
// whether the current drag offers files.
class DragPasteboard {
public:
    virtual ~DragPasteboard() = default;
    virtual qint64 changeCount() const = 0;
    // Whether the drag of the current change count offers file URLs; none while that is not known
    // yet (the answer may arrive a moment after the drag began).
    virtual std::optional<bool> offersFiles() const = 0;
};

} // namespace zarn
