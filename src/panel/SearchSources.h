#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace zarn {

// What the panel's search and quick actions read of the application's stores, each through a
// small read-only source. The stores live in the module families above the panel; the application
// adapts each to its source. A source says `changed` whenever what it reads would differ.

class SearchSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};

// One clipboard entry as the search shows it: the row's two lines and the full copied text.
struct ClipboardEntry {
    QString id; // the entry's UUID in upper case, without braces
    QString title;
    QString subtitle;
    QString content;
    bool operator==(const ClipboardEntry&) const = default;
};

// The clipboard history, searched by the history itself: pinned entries first, then the others,
// each group in the history's order, at most `limit` of them.
class ClipboardSearchSource : public SearchSource {
    Q_OBJECT
public:
    using SearchSource::SearchSource;
    virtual QList<ClipboardEntry> search(const QString& query, qsizetype limit) = 0;
};

// One shelved file or folder.
struct ShelfEntry {
    QString id; // UUID in upper case, without braces
    QString name;
    QUrl url;
    std::optional<qint64> size; // none for a folder
    bool operator==(const ShelfEntry&) const = default;
};

class ShelfSource : public SearchSource {
    Q_OBJECT
public:
    using SearchSource::SearchSource;
    // Newest drop first.
    virtual QList<ShelfEntry> shelved() const = 0;
};

// One of today's appointments, its time already written for the interface ("Toute la journée", or
// the start's short time).
struct AppointmentEntry {
    QString id;
    QString title;
    QString location; // empty when none
    QString timeText;
    bool operator==(const AppointmentEntry&) const = default;
};

class AppointmentSource : public SearchSource {
    Q_OBJECT
public:
    using SearchSource::SearchSource;
    // Today's appointments in the agenda's order.
    virtual QList<AppointmentEntry> appointments() const = 0;
};

// One incomplete reminder.
struct ReminderEntry {
    QString id;
    QString title;
    QString listName;
    std::optional<QDateTime> due;
    bool operator==(const ReminderEntry&) const = default;
};

class ReminderSource : public SearchSource {
    Q_OBJECT
public:
    using SearchSource::SearchSource;
    // The incomplete reminders of every list, in the store's order.
    virtual QList<ReminderEntry> reminders() const = 0;
};

// One recent conversation.
struct Conversation {
    qint64 id = 0;
    QString handle; // phone number, e-mail address or chat identifier
    QString groupName; // empty for a one-to-one chat
    QString preview;
    bool operator==(const Conversation&) const = default;
};

// The recent conversations and the names of their contacts, as the messages controller loads them.
class ConversationSource : public SearchSource {
    Q_OBJECT
public:
    // The application the conversations come from.
    enum class Service { Messages, WhatsApp };

    using SearchSource::SearchSource;
    // Most recent first; empty before the first load and while the source is unavailable.
    virtual QList<Conversation> conversations() const = 0;
    virtual Service service() const = 0;
    // The contact name known for a phone number or e-mail handle; none when unknown.
    virtual std::optional<QString> contactName(const QString& handle) const = 0;
    // Loads the conversations now and keeps them fresh, at the cadence of an open page.
    virtual void startForeground() = 0;

    // The name a conversation is shown under: its group name, else its contact's name, else the
    // handle itself.
    QString displayName(const Conversation& conversation) const;
    // The avatar's letter of a name: its first letter, upper-cased; "#" when it holds none.
    static QString initial(const QString& name);
};

} // namespace zarn
