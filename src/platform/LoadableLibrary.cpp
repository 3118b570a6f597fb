#include "platform/LoadableLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zarn {

QString loadableLibraryPath(const QString& fileName, const QString& builtPath)
{
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + u'/' + fileName;
        if (QFileInfo::exists(beside))
            return beside;
    }
    return builtPath;
}

} // namespace zarn
