#include "platform/Files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace zarn::files {

QString supportFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                         + QStringLiteral("/Zarn+");
    QDir().mkpath(path);
    return path;
}

std::expected<void, QString> writeAtomically(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return std::unexpected(error);
    }
    if (!file.commit())
        return std::unexpected(file.errorString());
    return {};
}

std::expected<QString, QString> setAside(const QString& path, const QString& tag)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QByteArray from = QFile::encodeName(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString target = path + u'.' + tag + u'-' + stamp;
        if (attempt > 0)
            target += u'-' + QString::number(attempt);
        const QByteArray to = QFile::encodeName(target);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno != EEXIST)
            return std::unexpected(QString::fromLocal8Bit(std::strerror(errno)));
    }
    return std::unexpected(QStringLiteral("no free name to move the file aside"));
}

} // namespace zarn::files
