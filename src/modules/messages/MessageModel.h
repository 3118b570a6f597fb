#pragma once

#include "services/MessagesDatabaseProbe.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <expected>
#include <optional>

namespace zarn::messages {

// Dates of both chat databases count from 2001-01-01 00:00:00 UTC, which is this many seconds of
// Unix time. The model keeps them as seconds from there, as the databases give them.
constexpr qint64 kReferenceEpoch = 978'307'200;

// Seconds since the reference date as a calendar instant, and back.
QDateTime dateTime(double referenceSeconds);
double referenceSeconds(const QDateTime& instant);

// One attachment file of a message.
struct MessageAttachment {
    // The file; empty when the database names no usable file (an empty or relative name).
    QUrl url;
    // As stored; either may be empty.
    QString mimeType;
    QString transferName;

    QString id() const { return url.path(); }
    bool operator==(const MessageAttachment&) const = default;
};

// One message of a thread.
struct StoredMessage {
    // The message's ROWID (Messages) or Z_PK (WhatsApp).
    qint64 id = 0;
    // The cleaned text; may be empty when the message has attachments.
    QString text;
    // Seconds since the reference date.
    double date = 0;
    bool isFromMe = false;
    // The handle's identifier (Messages) or the group member's name (WhatsApp); may be empty.
    QString sender;
    // In attachment order; always empty for WhatsApp.
    QList<MessageAttachment> attachments;

    bool operator==(const StoredMessage&) const = default;
};

// The summary of one recent conversation.
struct Conversation {
    // The chat's ROWID (Messages) or Z_PK (WhatsApp).
    qint64 id = 0;
    // The chat's guid (Messages) or contact JID (WhatsApp); the seen marks are kept under it.
    QString guid;
    // The phone number, address or chat identifier the conversation is with.
    QString handle;
    // The group's name; empty for a chat with one person.
    QString groupName;
    // What the latest message says, or the label of what it carries.
    QString preview;
    // When the latest message came, in seconds since the reference date.
    double date = 0;
    bool isFromMe = false;
    // Unread incoming messages, never below 0 for WhatsApp.
    int unread = 0;
    bool hasAttachment = false;

    bool operator==(const Conversation&) const = default;
};

// What a reader gives: the rows, or why the database could not be read to the end (Locked,
// Damaged, PermissionDenied, NoDatabase).
using ConversationsRead = std::expected<QList<Conversation>, MessagesAvailability>;
using ThreadRead = std::expected<QList<StoredMessage>, MessagesAvailability>;

// A message's text without object-replacement and replacement characters and without the white
// space and line breaks at its ends.
QString cleaned(const QString& text);

// The plain text of an archived attributed string: the length-prefixed UTF-8 string that follows
// the first "NSString" and its first "+". None when the blob holds no such string, when a length
// runs past the end, or when the bytes are not valid UTF-8.
std::optional<QString> attributedBodyText(QByteArrayView blob);

// The label of an attachment shown in place of a text ("📷 Photo", "📄 report.pdf").
QString attachmentLabel(const QString& mimeType, const QString& transferName);

// A conversation's preview: the cleaned text; else the label of the first attachment; else
// "Pièce jointe" when the message says it has attachments; else empty.
QString previewText(const QString& text, const QList<MessageAttachment>& attachments, bool hasAttachments);

// The file an attachment's stored name points at: a leading "~" stands for the home folder. An
// empty or relative name names no file: no URL.
QUrl attachmentURL(const QString& storedName, const QString& home);

} // namespace zarn::messages
