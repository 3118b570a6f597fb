#pragma once

// The threads of this process that are alive now, the main one included.
#include <QDir>

namespace zarn::test {

inline qsizetype liveThreads()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace zarn::test
