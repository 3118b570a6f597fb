#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

namespace MailAvailabilities {
Q_NAMESPACE
QML_NAMED_ELEMENT(MailAvailability)
// Whether Mail can be read. Unavailable: this desktop runs no scripts at all (see the reason).
enum class MailAvailability { NotInstalled, NotRunning, PermissionDenied, Ready, Unavailable };
Q_ENUM_NS(MailAvailability)
} // namespace MailAvailabilities
using MailAvailabilities::MailAvailability;

// One inbox message as the module shows it.
struct MailMessage {
    // Mail's identifier, a decimal integer as text; used unchanged to address the message again.
    QString id;
    // "Sans objet" (translated) when Mail gives an empty subject.
    QString subject;
    // As Mail gives it, usually "Name <address>".
    QString sender;
    // "yyyy-MM-dd HH:mm" in local time; empty when the date could not be read.
    QString received;
    bool isUnread = false;

    bool operator==(const MailMessage&) const = default;

    // The sender's name: what comes before "<", trimmed of spaces and tabs, then of quotes at both
    // ends. A name that is nothing but quotes gives the address inside the brackets; a sender
    // without a name before "<" is shown whole.
    QString displaySender() const;
    // "HH:mm" for a message of today, "d MMM" otherwise, as the locale writes them; `received`
    // unchanged when it is not a date. The received time is read in `zone`, and today is the
    // calendar day of `now` there.
    QString displayTime(const QDateTime& now, const QLocale& locale,
                        const QTimeZone& zone = QTimeZone::systemTimeZone()) const;
    // The avatar's letter: the first letter of the display name, upper-cased (which may make it two
    // characters, "ß" → "SS"); "@" when the name has no letter.
    QString initial() const;
};

// The outcome of one read of Mail. An absent count or list tells the caller to keep what it shows.
struct MailReading {
    MailAvailability availability = MailAvailability::Ready;
    std::optional<int> unread;
    std::optional<QList<MailMessage>> messages;
    // Why no script can run, for Unavailable; empty otherwise.
    QString reason;
    bool operator==(const MailReading&) const = default;
};

// The text trimmed of spaces and tabs only: line breaks are not white space in Mail's replies.
QString trimmedOfBlanks(const QString& text);

// `received` read as local time in `zone`; none unless the text is exactly "yyyy-MM-dd HH:mm" with
// a real date and time.
std::optional<QDateTime> receivedInstant(const QString& received, const QTimeZone& zone);

} // namespace zarn
