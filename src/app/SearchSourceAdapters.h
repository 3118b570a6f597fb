#pragma once

#include "panel/SearchSources.h"

#include <QUuid>

namespace zarn {

class CalendarStore;
class ClipboardStore;
class RemindersStore;
class ShelfStore;
class MessagesController;

// The application's stores as the panel's search and quick actions read them. Each adapter reads
// its store on demand and passes its change signal on; none copies the store's contents.

class ClipboardStoreSource final : public ClipboardSearchSource {
    Q_OBJECT
public:
    explicit ClipboardStoreSource(ClipboardStore& store, QObject* parent = nullptr);
    QList<ClipboardEntry> search(const QString& query, qsizetype limit) override;

private:
    ClipboardStore& m_store;
};

class ShelfStoreSource final : public ShelfSource {
    Q_OBJECT
public:
    explicit ShelfStoreSource(ShelfStore& store, QObject* parent = nullptr);
    QList<ShelfEntry> shelved() const override;

private:
    ShelfStore& m_store;
};

class CalendarStoreSource final : public AppointmentSource {
    Q_OBJECT
public:
    explicit CalendarStoreSource(CalendarStore& store, QObject* parent = nullptr);
    QList<AppointmentEntry> appointments() const override;

private:
    CalendarStore& m_store;
};

class RemindersStoreSource final : public ReminderSource {
    Q_OBJECT
public:
    explicit RemindersStoreSource(RemindersStore& store, QObject* parent = nullptr);
    QList<ReminderEntry> reminders() const override;

private:
    RemindersStore& m_store;
};

// The messages controller's recent conversations of the source it shows, and its contacts'
// names.
class MessagesControllerSource final : public ConversationSource {
    Q_OBJECT
public:
    explicit MessagesControllerSource(MessagesController& controller, QObject* parent = nullptr);
    QList<Conversation> conversations() const override;
    Service service() const override;
    std::optional<QString> contactName(const QString& handle) const override;
    void startForeground() override;

private:
    MessagesController& m_controller;
};

// A UUID as the search's identifiers write it: upper case, without braces.
QString searchID(const QUuid& id);

} // namespace zarn
