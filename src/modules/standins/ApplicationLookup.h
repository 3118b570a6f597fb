#pragma once

#include <QStringList>

namespace zarn::standins {

// Whether the desktop knows an application under one of these desktop-entry ids ("spotify",
// "com.spotify.Client"), among the "applications" folders of the XDG data folders: what the
// system's application lookup by identifier answers on Linux.
bool hasDesktopEntry(const QStringList& ids);

} // namespace zarn::standins
