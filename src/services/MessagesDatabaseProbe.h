#pragma once

#include <QDir>
#include <QString>

namespace zarn {

// Whether the Messages database can be read: it may be missing, or present and refused.
enum class MessagesAvailability { NoDatabase, PermissionDenied, Ready };

// The database's place under a home folder: "Library/Messages/chat.db".
QString messagesDatabasePath(const QString& homeDirectory);

// Opens the database read-only, prepares one query against its message table and closes it again.
// NoDatabase when the file is missing; PermissionDenied when it can't be opened or queried (the file
// is protected, damaged or not a Messages database); Ready otherwise. Blocking; any thread.
MessagesAvailability probeIMessageDatabase(const QString& homeDirectory = QDir::homePath());

} // namespace zarn
