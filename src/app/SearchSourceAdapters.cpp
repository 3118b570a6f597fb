/*
 * Adapts the application's stores and the messages controller to the interfaces the panel's search
 * reads. Data flows one way: a read converts the current items into plain entries, in the order
 * the store gives them, and the caller owns the resulting list. Change signals travel beside it:
 * the constructors chain them to changed, and a listener reads again to get the new contents. The
 * adapters hold plain references, so what they wrap must outlive them.
 */
#include "app/SearchSourceAdapters.h"

#include "modules/calendar/CalendarStore.h"
#include "modules/clipboard/ClipboardStore.h"
#include "modules/reminders/RemindersStore.h"
#include "modules/shelf/ShelfStore.h"
#include "modules/contacts/ContactsDirectory.h"
#include "modules/messages/MessagesController.h"

#include <QLocale>

namespace zarn {

// QUuid writes its hexadecimal digits in lower case, hence toUpper: {0a1b2c3d-…} becomes
// 0A1B2C3D-…. Text comparison is case-sensitive, so code that matches these identifiers must write
// them the same way.
QString searchID(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

ClipboardStoreSource::ClipboardStoreSource(ClipboardStore& store, QObject* parent)
    : ClipboardSearchSource(parent)
    , m_store(store)
{
    connect(&store, &ClipboardStore::itemsChanged, this, &SearchSource::changed);
}

// The store does the matching and applies the limit; nothing is filtered or reordered here.
QList<ClipboardEntry> ClipboardStoreSource::search(const QString& query, qsizetype limit)
{
    QList<ClipboardEntry> entries;
    for (const ClipboardItem& item : m_store.search(query, limit))
        entries << ClipboardEntry{searchID(item.id), item.title(), item.subtitle(), item.content};
    return entries;
}

ShelfStoreSource::ShelfStoreSource(ShelfStore& store, QObject* parent)
    : ShelfSource(parent)
    , m_store(store)
{
    connect(&store, &ShelfStore::itemsChanged, this, &SearchSource::changed);
}

QList<ShelfEntry> ShelfStoreSource::shelved() const
{
    QList<ShelfEntry> entries;
    entries.reserve(m_store.items().size());
    for (const ShelfItem& item : m_store.items())
        entries << ShelfEntry{searchID(item.id), item.name, item.url, item.size};
    return entries;
}

CalendarStoreSource::CalendarStoreSource(CalendarStore& store, QObject* parent)
    : AppointmentSource(parent)
    , m_store(store)
{
    connect(&store, &CalendarStore::appointmentsChanged, this, &SearchSource::changed);
}

// The time text is formatted on each call, so a change of default locale shows at the next read.
QList<AppointmentEntry> CalendarStoreSource::appointments() const
{
    QList<AppointmentEntry> entries;
    entries.reserve(m_store.appointments().size());
    // The interface language's time format: the default locale follows it.
    for (const Appointment& appointment : m_store.appointments())
        entries << AppointmentEntry{appointment.id, appointment.title, appointment.location,
            appointment.timeText(QLocale())};
    return entries;
}

RemindersStoreSource::RemindersStoreSource(RemindersStore& store, QObject* parent)
    : ReminderSource(parent)
    , m_store(store)
{
    connect(&store, &RemindersStore::itemsChanged, this, &SearchSource::changed);
}

QList<ReminderEntry> RemindersStoreSource::reminders() const
{
    QList<ReminderEntry> entries;
    entries.reserve(m_store.items().size());
    for (const ReminderItem& item : m_store.items())
        entries << ReminderEntry{item.id, item.title, item.listName, item.due};
    return entries;
}

MessagesControllerSource::MessagesControllerSource(MessagesController& controller, QObject* parent)
    : ConversationSource(parent)
    , m_controller(controller)
{
    // Three things can alter what a listener has read: the conversation list, the source that
    // service() reports, and the names behind contactName(). Without the third connection, names
    // that arrive after the conversations would not refresh the results.
    connect(&controller, &MessagesController::conversationsChanged, this, &SearchSource::changed);
    connect(&controller, &MessagesController::sourceChanged, this, &SearchSource::changed);
    connect(&controller.contacts(), &ContactsDirectory::namesByKeyChanged, this, &SearchSource::changed);
}

QList<Conversation> MessagesControllerSource::conversations() const
{
    QList<Conversation> list;
    list.reserve(m_controller.conversations().size());
    // The unqualified Conversation is the panel's type, messages::Conversation the controller's.
    // The handle is passed on unresolved; contactName() looks the name up when asked.
    for (const messages::Conversation& c : m_controller.conversations())
        list << Conversation{c.id, c.handle, c.groupName, c.preview};
    return list;
}

// Any source other than WhatsApp is reported as Messages.
ConversationSource::Service MessagesControllerSource::service() const
{
    return m_controller.source() == MessageSource::WhatsApp ? Service::WhatsApp : Service::Messages;
}

std::optional<QString> MessagesControllerSource::contactName(const QString& handle) const
{
    return m_controller.contacts().nameForHandle(handle);
}

void MessagesControllerSource::startForeground() { m_controller.start(MessagesController::Cadence::Foreground); }

} // namespace zarn
