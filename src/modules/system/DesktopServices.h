#pragma once

#include "modules/system/SystemBridge.h"

#include <QByteArray>

#include <chrono>
#include <optional>

// The desktop's own services behind the quick settings, each a blocking call bounded by its time-out;
// callers run them off the main thread.
namespace zarn::desktop {

// The default sink of the sound server (PulseAudio, or PipeWire's pulse server): its level is the
// average of its channels over the normal volume, in percent, rounded. None when no server answers
// within the time-out.
std::optional<VolumeState> readSinkVolume(std::chrono::milliseconds timeout);
// Sets every channel of the default sink to the level (0…100) and, for a level above 0, unmutes
// it; false when it did not happen.
bool writeSinkVolume(qint64 level, std::chrono::milliseconds timeout);
bool writeSinkMute(bool muted, std::chrono::milliseconds timeout);

// The desktop's "org.gnome.desktop.interface" "color-scheme": dark is "prefer-dark". None when the
// schema or its key is not installed.
std::optional<bool> readDarkAppearance();
// Writes "prefer-dark" or "default"; false when the schema is missing.
bool writeDarkAppearance(bool dark);

// Whether the display's window manager can show the desktop: it runs (its _NET_SUPPORTING_WM_CHECK
// window is there) and lists _NET_SHOWING_DESKTOP among what it supports.
enum class DesktopShowing { NoDisplay, NoWindowManager, Unsupported, Supported };
DesktopShowing showingDesktopSupport(const QByteArray& display);

// Asks the window manager to show the desktop, or to bring the windows back when it already shows
// it (_NET_SHOWING_DESKTOP on the root window). Nothing is sent unless the window manager supports
// it: the answer says what was found.
DesktopShowing toggleShowingDesktop(const QByteArray& display);

} // namespace zarn::desktop
