#include "platform/LoadableLibrary.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace zarn {

namespace {

// The loader keeps no text for a missing function.
QString missingFunctionText(const QLibrary& library, const char* symbol)
{
    return QStringLiteral("%1 has no function %2").arg(library.fileName(), QLatin1String(symbol));
}

} // namespace

QString loadableLibraryPath(const QString& fileName, const QString& builtPath)
{
    if (QCoreApplication::instance()) {
        const QString folder = QCoreApplication::applicationDirPath();
        // Beside the program in the build tree, in the prefix's private library folder once installed.
        for (const QString& candidate : {folder + u'/' + fileName, folder + QStringLiteral("/../lib/zarnplus/") + fileName})
            if (QFileInfo::exists(candidate))
                return QDir::cleanPath(candidate);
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
    return std::unexpected(missingFunctionText(library, entry));
}

LoadableFunctions::LoadableFunctions(const QString& name, int version) : m_library(name, version)
{
    m_library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!m_library.load())
        m_problem = m_library.errorString();
}

QFunctionPointer LoadableFunctions::lookUp(const char* symbol)
{
    if (!m_library.isLoaded())
        return nullptr;
    // A definition put ahead of the library's (LD_PRELOAD, as the tests' PAM wrapper does) wins, as
    // it would for a linked library.
    if (void* interposed = dlsym(RTLD_DEFAULT, symbol))
        return reinterpret_cast<QFunctionPointer>(interposed);
    const QFunctionPointer found = m_library.resolve(symbol);
    if (!found && m_problem.isEmpty())
        m_problem = missingFunctionText(m_library, symbol);
    return found;
}

void reportMissingLibrary(const char* withoutIt, const QString& problem)
{
    qCWarning(lcPlatform).noquote() << QStringLiteral("%1: the library is missing: %2").arg(QLatin1String(withoutIt), problem);
}

} // namespace zarn
