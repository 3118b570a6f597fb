#pragma once

#include <QString>

namespace zarn {

// Where a library that the application opens on first use lies: beside the application when it is
// there (an installed copy), else where this build made it (the build tree, for tests and benches).
QString loadableLibraryPath(const QString& fileName, const QString& builtPath);

} // namespace zarn
