#pragma once

#include <QString>
#include <QTime>

namespace zarn {

// The developer's trace: creating the empty file turns it on, deleting it turns it off.
inline const QString kDebugTracePath = QStringLiteral("/tmp/zarnplus.log");

// Whether the trace file exists; callers whose message is costly test this first.
bool debugTraceEnabled(const QString& path = kDebugTracePath);

// Appends "<time> <message>\n" to the trace file, only when it already exists, is a regular file
// owned by this user with no other links, and is reached without following a symbolic link. Each line
// is one append, so concurrent writers never overwrite each other. Never fails visibly.
void debugLog(const QString& message);
void debugLog(const QString& path, const QString& message);

// The line as written: the time in the locale's medium style, a space, the message, a line feed.
QByteArray debugTraceLine(const QTime& time, const QString& message);

} // namespace zarn
