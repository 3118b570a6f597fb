#pragma once

#include <QString>

#include <functional>

namespace zarn {

// The companion desktop-scene application's identifier.
inline constexpr char kCompanionBundleID[] = "com.skyloom.app";

// Whether an application with this reverse-DNS identifier is installed.
using ApplicationPresence = std::function<bool(const QString& identifier)>;

// The desktop's answer: a desktop entry named "<identifier>.desktop" in one of the XDG application
// folders.
bool hasDesktopEntry(const QString& identifier);

// Whether the companion application is installed. Synchronous; no failure.
bool probeCompanionInstalled(const ApplicationPresence& isInstalled = hasDesktopEntry);

} // namespace zarn
