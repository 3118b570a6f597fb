#pragma once

// The stores the panel's search and quick actions read, as lists a test fills: reminders and
// conversations with their contact names. Each change of a list says so, as the real stores do.
#include "panel/SearchSources.h"

#include <QHash>

namespace zarn::test {

class FakeReminders final : public ReminderSource {
public:
    QList<ReminderEntry> reminders() const override { return m_items; }
    void set(QList<ReminderEntry> items)
    {
        m_items = std::move(items);
        emit changed();
    }

private:
    QList<ReminderEntry> m_items;
};

class FakeAppointments final : public AppointmentSource {
public:
    QList<AppointmentEntry> appointments() const override { return m_items; }
    void set(QList<AppointmentEntry> items)
    {
        m_items = std::move(items);
        emit changed();
    }

private:
    QList<AppointmentEntry> m_items;
};

class FakeConversations final : public ConversationSource {
public:
    Service chosen = Service::Messages;
    // Contact names by handle, exactly as given.
    QHash<QString, QString> names;
    int foregroundStarts = 0;

    QList<Conversation> conversations() const override { return m_items; }
    Service service() const override { return chosen; }
    std::optional<QString> contactName(const QString& handle) const override
    {
        const auto found = names.constFind(handle);
        return found == names.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    void startForeground() override { ++foregroundStarts; }
    void set(QList<Conversation> items)
    {
        m_items = std::move(items);
        emit changed();
    }

private:
    QList<Conversation> m_items;
};

} // namespace zarn::test
