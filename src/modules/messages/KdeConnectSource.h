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

} // namespace zarn::messages
