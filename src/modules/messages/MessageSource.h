#pragma once

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace zarn {

class Defaults;

// The application the conversations module reads: Apple's Messages or WhatsApp. Stored under
// "messages.source" by its raw value, "imessage" or "whatsapp".
enum class MessageSource { IMessage, WhatsApp };

namespace messages {

// Every source, in the order the source switch shows them.
const QList<MessageSource>& allSources();
QString toRaw(MessageSource source);
std::optional<MessageSource> sourceFromRaw(const QString& raw);

// The source's database file under a home folder.
QString databasePath(MessageSource source, const QString& home = QDir::homePath());

// The desktop entries that stand for a source's application, tried in order.
QStringList applicationIds(MessageSource source);
// The installed application behind the source: its desktop entry in the application folders, and
// only while the file is there. None when it is not installed.
std::optional<QUrl> applicationURL(MessageSource source, const QStringList& folders);
std::optional<QUrl> applicationURL(MessageSource source);
// The same URL when a file exists at its path, else none.
std::optional<QUrl> existingFileURL(const std::optional<QUrl>& url);

// Whether the stored choice is WhatsApp and WhatsApp is usable: a stored value other than
// "whatsapp" is Messages. `installed` answers for WhatsApp when the caller already knows;
// otherwise the application folders are looked at.
bool savedSourceIsWhatsApp(const Defaults& defaults, std::optional<bool> installed = std::nullopt,
                           const QStringList& folders = {});

// Brings up the Messages application when it is installed, else KDE Connect's text messages
// window; nothing when neither is.
void openMessages();

} // namespace messages

} // namespace zarn
