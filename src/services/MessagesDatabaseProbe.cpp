#include "services/MessagesDatabaseProbe.h"

#include "platform/Logging.h"

#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <memory>

namespace zarn {

QString messagesDatabasePath(const QString& homeDirectory)
{
    return QDir(homeDirectory).filePath(QStringLiteral("Library/Messages/chat.db"));
}

MessagesAvailability probeIMessageDatabase(const QString& homeDirectory)
{
    const QString path = messagesDatabasePath(homeDirectory);
    if (!QFileInfo::exists(path))
        return MessagesAvailability::NoDatabase;

    // The path goes into a URI, so '?', '#' and '%' in folder names must be escaped.
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?mode=ro";
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
    if (opened != SQLITE_OK) {
        qCInfo(lcServices) << "messages: cannot open" << path << (raw ? sqlite3_errmsg(raw) : "");
        return MessagesAvailability::PermissionDenied;
    }
    sqlite3_stmt* statement = nullptr;
    const int prepared = sqlite3_prepare_v2(db.get(), "SELECT 1 FROM message LIMIT 1", -1, &statement, nullptr);
    sqlite3_finalize(statement);
    if (prepared != SQLITE_OK) {
        qCInfo(lcServices) << "messages: cannot read" << path << sqlite3_errmsg(db.get());
        return MessagesAvailability::PermissionDenied;
    }
    return MessagesAvailability::Ready;
}

} // namespace zarn
