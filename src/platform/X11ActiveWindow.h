#pragma once

#include <QString>

#include <optional>

namespace zarn {

class X11Connection;

// The class (the second word of WM_CLASS) of the window the window manager reports as active
// ("_NET_ACTIVE_WINDOW"); none without one.
std::optional<QString> activeWindowClass(X11Connection& connection);

} // namespace zarn
