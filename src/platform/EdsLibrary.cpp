#include "platform/EdsLibrary.h"

#include "platform/LoadableLibrary.h"

#include <QFileInfo>
#include <QLibrary>

namespace zarn::eds {

namespace {

constexpr char kLibraryFile[] = "libzarn_eds.so";
constexpr char kEntryName[] = "zarnEdsFactories";

QString missingText() { return QStringLiteral("module des calendriers introuvable"); }
QString brokenText() { return QStringLiteral("module des calendriers illisible"); }

std::expected<const Factories*, QString> open()
{
    const QString path = libraryPath();
    if (!QFileInfo(path).isFile())
        return std::unexpected(missingText());
    QLibrary opened(path);
    // EDS and GLib's types stay registered for the process's life: the library is never closed.
    opened.setLoadHints(QLibrary::PreventUnloadHint);
    if (!opened.load())
        return std::unexpected(brokenText() + QStringLiteral(" : ") + opened.errorString());
    const auto entry = reinterpret_cast<FactoriesEntry>(opened.resolve(kEntryName));
    const Factories* factories = entry ? entry() : nullptr;
    if (!factories || !factories->makeCalendars || !factories->makeTaskLists)
        return std::unexpected(brokenText() + QStringLiteral(" : ") + opened.errorString());
    return factories;
}

} // namespace

QString libraryPath() { return loadableLibraryPath(QLatin1String(kLibraryFile), QStringLiteral(ZARN_EDS_LIBRARY)); }

std::expected<const Factories*, QString> library()
{
    static const std::expected<const Factories*, QString> opened = open();
    return opened;
}

} // namespace zarn::eds
