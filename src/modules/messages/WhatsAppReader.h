#pragma once

#include "modules/messages/MessageModel.h"
#include "modules/messages/MessageSource.h"
#include "services/MessagesDatabaseProbe.h"

#include <functional>

namespace zarn::messages {

// WhatsApp's "ChatStorage.sqlite" belongs to WhatsApp: its statements stay exactly as they are,
// and nothing is ever written.
extern const char* const kWhatsAppConversationsQuery;
extern const char* const kWhatsAppThreadQuery;
extern const char* const kWhatsAppProbe;

// Blocking; any thread. A database that can't be opened, is held by its writer past the wait, or
// doesn't fit gives the reason instead of rows.
MessagesAvailability probeWhatsAppDatabase(const QString& databasePath);
// The `limit` most recent listed chats (one-to-one and groups, neither hidden nor removed), newest
// first.
ConversationsRead readWhatsAppConversations(int limit, const QString& databasePath);
// The newest `limit` messages of one chat, oldest first; a message without text shows its label.
ThreadRead readWhatsAppThread(qint64 chatId, int limit, const QString& databasePath);

// The label of a message without text, by WhatsApp's message type; empty for a text message.
QString whatsAppLabel(int messageType, const QString& mediaTitle);
// Who a chat is with: the JID's part before "@" (a phone number), or for a "lid" JID the partner's
// name when there is one.
QString whatsAppHandle(const QString& jid, const QString& partnerName);
// Who wrote a group message, as the address book may know them: the phone number of a member's
// JID ("33611223344@s.whatsapp.net"); a name or any other sender as it is.
QString whatsAppSenderHandle(const QString& sender);
// WhatsApp's send link for the handle's phone number with the text typed in; none when the handle
// holds no number.
std::optional<QUrl> whatsAppSendURL(const QString& text, const QString& handle);

// How a link is handed to the application that opens it; true when it started.
using LinkOpener = std::function<bool(const QUrl&)>;
// This desktop's way: the application the desktop registered for the "whatsapp" links, started
// with the link. False when none is registered or it does not start.
bool openWithSchemeHandler(const QUrl& link);
// Opens WhatsApp's send link. None when WhatsApp was opened, else the message to show.
std::optional<QString> sendWhatsApp(const QString& text, const QString& handle,
                                    const LinkOpener& open = openWithSchemeHandler);
// Brings up WhatsApp when it is installed; nothing otherwise.
void openWhatsApp();

// Reading by source: the source's database under `home`, with its reader.
MessagesAvailability probeSource(MessageSource source, const QString& home = QDir::homePath());
ConversationsRead loadConversations(int limit, MessageSource source, const QString& home = QDir::homePath());
ThreadRead loadThread(qint64 conversationId, int limit, MessageSource source, const QString& home = QDir::homePath());

} // namespace zarn::messages
