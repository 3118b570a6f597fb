#pragma once

#include <functional>

namespace zarn {

class X11Connection;

// Seconds since the user's last input of any kind, from the MIT-SCREEN-SAVER extension's
// `ms_since_user_input`; 0 when the server can't say (the watcher then keeps its quick pace).
std::function<double()> x11IdleSeconds(X11Connection& connection);

} // namespace zarn
