#include "platform/LoadableLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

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

std::expected<QFunctionPointer, QString> openLoadableEntry(const QString& path, const char* entry)
{
    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        return std::unexpected(library.errorString());
    if (const QFunctionPointer found = library.resolve(entry))
        return found;
    return std::unexpected(library.errorString());
}

} // namespace zarn
