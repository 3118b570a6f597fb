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
// Sets every channel of the default sink to the level (0…100); false when it did not happen.
bool writeSinkVolume(qint64 level, std::chrono::milliseconds timeout);
bool writeSinkMute(bool muted, std::chrono::milliseconds timeout);

// The desktop's "org.gnome.desktop.interface" "color-scheme": dark is "prefer-dark". None when the
// schema or its key is not installed.
std::optional<bool> readDarkAppearance();
// Writes "prefer-dark" or "default"; false when the schema is missing.
bool writeDarkAppearance(bool dark);

// Asks the window manager to show the desktop, or to bring the windows back when it already shows
// it (_NET_SHOWING_DESKTOP on the root window). False without an X server.
bool toggleShowingDesktop(const QByteArray& display);

} // namespace zarn::desktop
