#include "modules/music/EmbeddedCover.h"

#include "platform/LoadableLibrary.h"

#include <QFileInfo>

namespace zarn {

namespace {

constexpr char kLibraryFile[] = "libzarn_covers.so";
constexpr char kEntryName[] = "zarnReadEmbeddedCover";
using CoverEntry = bool (*)(const QString* path, qint64 limit, qint64* bytesRead, QByteArray* picture);

// The reader inside the covers' library, opened by the first cover read and never closed; none when
// the library can't be opened, which the log says once.
CoverEntry coverEntry()
{
    static const CoverEntry entry = []() -> CoverEntry {
        const QString path = loadableLibraryPath(QLatin1String(kLibraryFile), QStringLiteral(ZARN_COVERS_LIBRARY));
        const auto opened = openLoadableEntry(path, kEntryName);
        if (!opened) {
            reportMissingLibrary("covers inside audio files can't be read", opened.error());
            return nullptr;
        }
        return reinterpret_cast<CoverEntry>(*opened);
    }();
    return entry;
}

} // namespace

std::optional<QByteArray> embeddedCover(const QString& path, qint64 limit, qint64* bytesRead)
{
    if (bytesRead)
        *bytesRead = 0;
    // A track that is no file of its own needs no reader.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const CoverEntry read = coverEntry();
    QByteArray picture;
    if (!read || !read(&path, limit, bytesRead, &picture))
        return std::nullopt;
    return picture;
}

} // namespace zarn
