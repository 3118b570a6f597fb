#pragma once

#include <QString>

#include <functional>

namespace zarn {

// Lets the user select an area of the screen with the desktop's own tool, for a desktop where no
// client may read the screen itself. Main thread only.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Writes the area the user selects as a PNG file at `path` (which does not exist yet); calls
    // done once, with whether the file is there (false: cancelled, failed, or nothing can capture).
    virtual void capture(const QString& path, std::function<void(bool)> done) = 0;
    // Why nothing can be captured on this desktop, in a short sentence the view shows in place of
    // the tool; empty while capturing can work or before it is known.
    virtual QString unavailableReason() const { return {}; }
    // Called when unavailableReason changes.
    std::function<void()> onAvailabilityChanged;
};

} // namespace zarn
