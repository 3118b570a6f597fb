#include "services/DebugTrace.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarn {

namespace {

// The locale's long time format without its time zone: hours, minutes and seconds.
QString mediumTimeFormat()
{
    static const QString format = [] {
        QString pattern = QLocale().timeFormat(QLocale::LongFormat);
        pattern.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b\\s*")));
        return pattern.trimmed();
    }();
    return format;
}

} // namespace

bool debugTraceEnabled(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), F_OK) == 0;
}

QByteArray debugTraceLine(const QTime& time, const QString& message)
{
    return (QLocale().toString(time, mediumTimeFormat()) + u' ' + message + u'\n').toUtf8();
}

void debugLog(const QString& message) { debugLog(kDebugTracePath, message); }

void debugLog(const QString& path, const QString& message)
{
    // No O_CREAT: an absent file stays absent. O_NOFOLLOW refuses a planted symbolic link and
    // O_NONBLOCK a planted FIFO; O_APPEND makes each write land at the end, whoever else writes.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat info {};
    const bool ours = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
                      && info.st_nlink == 1;
    if (ours) {
        const QByteArray line = debugTraceLine(QTime::currentTime(), message);
        ssize_t written;
        do
            written = ::write(fd, line.constData(), size_t(line.size()));
        while (written < 0 && errno == EINTR);
    }
    ::close(fd);
}

} // namespace zarn
