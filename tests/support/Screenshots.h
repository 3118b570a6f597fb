#pragma once

#include <QDir>
#include <QString>

namespace zarn::test {

// Where the tests keep pictures for people to look at: screenshots/ in the build folder (the
// temporary folder outside CTest), made if missing.
inline QString screenshotFolder()
{
    const QString folder = qEnvironmentVariable("ZARN_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder;
}

} // namespace zarn::test
