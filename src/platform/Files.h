#pragma once

#include <QByteArray>
#include <QString>

#include <expected>

namespace zarn::files {

// The application's own data folder, $XDG_DATA_HOME/Zarn+; made when missing.
QString supportFolder();

// Replaces the file at path with bytes in one step: readers see the old content or the new, never
// a mix, and a failed write leaves the old file untouched.
std::expected<void, QString> writeAtomically(const QString& path, const QByteArray& bytes);

// Moves an unreadable file out of the way under "<name>.<tag>-<yyyyMMdd-HHmmss>[-n]" beside it,
// never replacing an existing file (earlier set-aside copies survive). Returns the new path.
std::expected<QString, QString> setAside(const QString& path, const QString& tag);

} // namespace zarn::files
