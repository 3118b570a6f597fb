/*
 * Ties each message source to its saved name, its database path and its installed application.
 * Finding an application runs from applicationIds() through the desktop entry lookup to
 * existingFileURL(), which drops an entry whose file is gone. savedSourceIsWhatsApp() uses that
 * lookup to honour the saved choice only while the application is there.
 */
#include "modules/messages/MessageSource.h"

#include "platform/Defaults.h"
#include "platform/DesktopEntryLauncher.h"

#include <QFileInfo>

namespace zarn::messages {

// Built once on first use, so the returned reference stays valid for later callers.
const QList<MessageSource>& allSources()
{
    static const QList<MessageSource> sources{MessageSource::IMessage, MessageSource::WhatsApp};
    return sources;
}

// sourceFromRaw() must accept exactly these strings, and savedSourceIsWhatsApp() compares the
// saved setting with "whatsapp" as well.
QString toRaw(MessageSource source)
{
    return source == MessageSource::WhatsApp ? QStringLiteral("whatsapp") : QStringLiteral("imessage");
}

// Case-sensitive: "WhatsApp" gives none.
std::optional<MessageSource> sourceFromRaw(const QString& raw)
{
    if (raw == QLatin1String("imessage"))
        return MessageSource::IMessage;
    if (raw == QLatin1String("whatsapp"))
        return MessageSource::WhatsApp;
    return std::nullopt;
}

QString databasePath(MessageSource source, const QString& home)
{
    // Each relative path is one piece appended to the home folder, as the applications lay them out.
    return QDir(home).filePath(source == MessageSource::WhatsApp
                                   ? QStringLiteral("Library/Group Containers/group.net.whatsapp.WhatsApp.shared/"
                                                    "ChatStorage.sqlite")
                                   : QStringLiteral("Library/Messages/chat.db"));
}

QStringList applicationIds(MessageSource source)
{
    // The bundle identifier first, as a packaged application may name its entry, then the names
    // the application catalog knows it by.
    if (source == MessageSource::WhatsApp)
        return {QStringLiteral("net.whatsapp.WhatsApp"), QStringLiteral("WhatsApp"), QStringLiteral("whatsapp")};
    return {QStringLiteral("com.apple.MobileSMS"), QStringLiteral("Messages"), QStringLiteral("messages")};
}

std::optional<QUrl> existingFileURL(const std::optional<QUrl>& url)
{
    // The null test has to come first, as the other two dereference the optional.
    if (!url || !url->isLocalFile() || !QFileInfo::exists(url->toLocalFile()))
        return std::nullopt;
    return url;
}

std::optional<QUrl> applicationURL(MessageSource source, const QStringList& folders)
{
    const std::optional<QString> entry = desktopEntries::find(applicationIds(source), folders);
    return existingFileURL(entry ? std::optional<QUrl>(QUrl::fromLocalFile(*entry)) : std::nullopt);
}

std::optional<QUrl> applicationURL(MessageSource source)
{
    return applicationURL(source, desktopEntries::applicationFolders());
}

// The setting is tested first, so a missing or different value answers false without a search for
// the application. A given `installed` replaces the search; an empty folder list means the default
// application folders.
bool savedSourceIsWhatsApp(const Defaults& defaults, std::optional<bool> installed, const QStringList& folders)
{
    if (defaults.string(QStringLiteral("messages.source")).value_or(QString()) != QLatin1String("whatsapp"))
        return false;
    if (installed)
        return *installed;
    return applicationURL(MessageSource::WhatsApp, folders.isEmpty() ? desktopEntries::applicationFolders() : folders)
        .has_value();
}

// Does nothing when no entry is found.
void openMessages()
{
    // Where Messages are the phone's, KDE Connect's own window for its text messages.
    if (const auto entry = desktopEntries::find(applicationIds(MessageSource::IMessage)
                                                << QStringLiteral("org.kde.kdeconnect.sms")))
        desktopEntries::launch(*entry);
}

} // namespace zarn::messages
