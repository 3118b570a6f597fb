#pragma once

#include <QFunctionPointer>
#include <QString>

#include <expected>

namespace zarn {

// Where a library that the application opens on first use lies: beside the application when it is
// there (an installed copy), else where this build made it (the build tree, for tests and benches).
QString loadableLibraryPath(const QString& fileName, const QString& builtPath);

// Opens the library at path for the rest of the process's life (what such libraries register
// stays registered) and finds the function it exports under `entry`; an error is the loader's own
// text.
std::expected<QFunctionPointer, QString> openLoadableEntry(const QString& path, const char* entry);

} // namespace zarn
