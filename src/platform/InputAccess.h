#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace zarn {

// Whether this process may listen to the keyboard globally.
enum class InputAccess { Granted, Denied, Unknown };

QString toRaw(InputAccess access);
// "granted", "denied" or "unknown", exactly; anything else gives none.
std::optional<InputAccess> inputAccessFromRaw(QStringView raw);

// Asks the X server named by $DISPLAY whether it lets this process select raw key events on the
// root window: granted when it does, denied when it refuses, unknown without a display. Blocking;
// uses no Qt object, so it can run before the application object exists.
InputAccess checkX11InputAccess();

} // namespace zarn
