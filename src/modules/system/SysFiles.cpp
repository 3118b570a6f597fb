/*
 * Reads small kernel files through raw descriptors, and readSysInteger builds on readSysFile to
 * turn one into a number.
 */
#include "modules/system/SysFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zarn {

std::optional<QByteArray> readSysFile(const QString& path, qsizetype limit)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray data;
    char buffer[4096];
    bool failed = false;
    // Reads until end of file or the limit; a later read error discards what was gathered, so
    // callers get no partial text.
    while (data.size() < limit) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            failed = true;
            break;
        }
        if (count == 0)
            break;
        data.append(buffer, std::min<qsizetype>(count, limit - data.size()));
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    return data;
}

std::optional<qint64> readSysInteger(const QString& path)
{
    // 64 bytes hold a signed 64-bit value, 20 characters at most, and its line feed.
    const std::optional<QByteArray> text = readSysFile(path, 64);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace zarn
