// Desktop entries and the desktop's "mimeapps.list", written by every application installed. Each
// input is both: the one application entry in a private data folder and the user's list of
// associations in a private configuration folder.
#include "FuzzSupport.h"
#include "platform/DesktopEntryLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zarn;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz::broken("the harness could not write its scratch file");
}

} // namespace

ZARN_FUZZ_TARGET(data, size)
{
    static QTemporaryDir scratch;
    static const QString entry = scratch.filePath(QStringLiteral("data/applications/fuzz.desktop"));
    static const QString associations = scratch.filePath(QStringLiteral("config/mimeapps.list"));
    static const bool ready = [] {
        QDir(scratch.path()).mkpath(QStringLiteral("data/applications"));
        QDir(scratch.path()).mkpath(QStringLiteral("config"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
        fuzz::ensureApplication();
        return scratch.isValid();
    }();
    if (!ready)
        fuzz::broken("the harness has no scratch folder");

    const QByteArray bytes = fuzz::bytesOf(data, size);
    write(entry, bytes);
    write(associations, bytes);

    for (const char* key : {"Name", "Exec", "Icon", "MimeType"})
        desktopEntries::field(entry, QString::fromLatin1(key));
    desktopEntries::command(entry);
    desktopEntries::command(entry, {QStringLiteral("/home/léa/a b \"c\" 'd' $e %f.txt"),
                                    QStringLiteral("https://example.org/?q=1&r=%20")});
    for (const char* type : {"x-scheme-handler/https", "x-scheme-handler/whatsapp", "text/plain"})
        desktopEntries::handlerFor(QString::fromLatin1(type));
    return 0;
}
