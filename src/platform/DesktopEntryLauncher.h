#pragma once

#include <QStringList>

#include <optional>

namespace zarn {

// The desktop's application entries: finding one by its id and starting the application it
// describes, as the desktop's launcher does.
namespace desktopEntries {

// "applications" under each XDG data folder, the user's first.
QStringList applicationFolders();

// The path of the first entry named "<id>.desktop" in the folders, trying the ids in order; none
// when no folder has one.
std::optional<QString> find(const QStringList& ids, const QStringList& folders = applicationFolders());

// The value of a key in an entry's [Desktop Entry] group ("Name", "Exec"), trimmed; empty when the
// entry can't be read or has no such key.
QString field(const QString& entryPath, const QString& key);

// The command line of an entry's Exec key, split into program and arguments as the desktop entry
// rules quote them, with the field codes (%f, %U, …) removed and "%%" made "%". Empty when the
// entry has no [Desktop Entry] group, no Exec key, or a quote left open.
QStringList command(const QString& entryPath);

// Starts the entry's command detached from this process; false when it has none or it won't start.
bool launch(const QString& entryPath);

} // namespace desktopEntries

} // namespace zarn
