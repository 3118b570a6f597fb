#pragma once

#include "modules/messages/MessageModel.h"
#include "platform/KdeConnectMessages.h"

#include <QString>

namespace zarn::messages {

// The phone's text messages, through KDE Connect, in the module's terms: each thread of the phone a
// conversation (its id the thread's id, its guid "kdeconnect:<thread id>", its handle the other
// person's number, a group named by its numbers), each message a stored message (its id the
// phone's own, its sender the number it came from). KDE Connect keeps no read marks the desktop
// can trust: the module's own seen marks lower the counts, each unread message the phone reports
// counting once.

// The newest `limit` threads, newest first.
QList<Conversation> conversationsOf(const QList<KdeConnectMessage>& latest, int limit);
// A thread's messages, oldest first.
QList<StoredMessage> storedMessagesOf(const QList<KdeConnectMessage>& messages);
// What the card and page say when the phone can't be read.
QString kdeConnectNotice(KdeConnectProblem problem);

// The phone as the Messages source reads it, where no chat database is on this computer. Each
// call asks the daemon for the paired phone first, so a phone that came or went since the last
// read is seen. Blocking: a worker thread.
MessagesAvailability phoneAvailability(const KdeConnectMessages& phone);
MessagesAvailability availabilityOf(KdeConnectProblem problem);
ConversationsRead readPhoneConversations(const KdeConnectMessages& phone, int limit);
ThreadRead readPhoneThread(const KdeConnectMessages& phone, qint64 threadId, int limit);
// Sends a text to the phone's thread; none when the daemon took it, else what went wrong, to show.
std::optional<QString> replyOnPhone(const KdeConnectMessages& phone, qint64 threadId, const QString& text);
// Whether a conversation is one of the phone's threads (its guid says so).
bool isPhoneConversation(const Conversation& conversation);

} // namespace zarn::messages
