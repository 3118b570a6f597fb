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
// rules quote them, and "%%" made "%". The file and URL codes take `arguments`: "%u" and "%f" the
// first, "%U" and "%F" each of them as a word of its own; the other field codes are removed. Empty
// when the entry has no [Desktop Entry] group, no Exec key, or a quote left open.
QStringList command(const QString& entryPath, const QStringList& arguments = {});

// Starts the entry's command detached from this process; false when it has none or it won't start.
bool launch(const QString& entryPath);
// The same, handing the command `arguments` (files or URLs).
bool launchWith(const QString& entryPath, const QStringList& arguments);

// The entry of the application that opens a MIME type ("x-scheme-handler/whatsapp"), as the
// desktop chooses it: the defaults, then the added associations of each "mimeapps.list" (the
// user's configuration first), then any entry that lists the type. None when nothing opens it.
std::optional<QString> handlerFor(const QString& mimeType);

} // namespace desktopEntries

} // namespace zarn
