#pragma once

#include "services/MessagesDatabaseProbe.h"

#include <QString>

#include <optional>

namespace zarn {

class MessagesController;

// Why the messages card and page show a notice instead of conversations. No trouble is an empty
// optional.
enum class MessagesTrouble {
    Reading, // no load of the current source has completed yet
    NoDatabase, // the source's database file does not exist
    PermissionDenied, // the database exists but this account may not read it
    Damaged, // the database can be opened but not read: damaged, cut short or of another layout
    // The phone's messages, through KDE Connect: its daemon is not running, no phone is paired,
    // the phone is out of reach, or the daemon did not answer.
    PhoneDaemonNotRunning,
    NoPhonePaired,
    PhoneUnreachable,
    PhoneNotAnswering,
};

namespace messages {

// A load in progress wins over any availability; a ready database is no trouble, nor is one busy
// with its writer (the last list stays while it is read again).
std::optional<MessagesTrouble> troubleOf(bool isLoading, MessagesAvailability availability);
std::optional<MessagesTrouble> troubleOf(const MessagesController& controller);

// The notice of a trouble, naming the source's application (shown verbatim).
QString noticeText(MessagesTrouble trouble, const QString& appName);
// The symbol above the page's notice.
QString troubleSymbol(MessagesTrouble trouble);

// This desktop has no privacy pane that lets an application read another's files: what the
// refused-access notice shows in place of a button to it.
QString fullDiskAccessUnavailableReason();

} // namespace messages

} // namespace zarn
