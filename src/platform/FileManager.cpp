/*
 * Shows a file in the desktop's file manager over D-Bus, and opens its folder through the given
 * function when the bus is not connected or the call fails. The call is not waited for, so
 * `reveal` can return before the outcome is known.
 */
#include "platform/FileManager.h"

#include "platform/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace zarn {

FileManager::FileManager(QDBusConnection bus, std::function<void(const QUrl&)> openUrl)
    : m_bus(std::move(bus)), m_openUrl(std::move(openUrl))
{
}

void FileManager::reveal(const QUrl& file) const
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(file.toLocalFile()).absolutePath());
    // Holds copies, not `this`, since the reply may come after this object is gone.
    const auto openFolder = [open = m_openUrl, folder] {
        if (open)
            open(folder);
    };
    if (!m_bus.isConnected()) {
        openFolder();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{file.toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call));
    // No parent owns the watcher, so the handler frees it on success and failure alike.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [openFolder, file](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<> reply = *w;
        if (reply.isError()) {
            qCInfo(lcPlatform) << "no file manager showed" << file << "-" << reply.error().message()
                               << "; opening its folder";
            openFolder();
        }
        w->deleteLater();
    });
}

} // namespace zarn
