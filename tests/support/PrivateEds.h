#pragma once

#include <QColor>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>

namespace zarn::test {

class PrivateSession;

// Evolution Data Server on a test's private session bus: its source registry and calendar
// factory, started by hand (the registry first, so that the factory never activates a second one)
// with every file in a temporary folder, and a client in this process that seeds calendars and
// events. The test's own process must use the same bus: call the session's exportAddress() first.
class PrivateEds {
public:
    explicit PrivateEds(const PrivateSession& session);
    ~PrivateEds();
    PrivateEds(const PrivateEds&) = delete;
    PrivateEds& operator=(const PrivateEds&) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    // Ends the calendar factory, as when it stops or crashes, once what was added is in its files; the
    // registry stays.
    void stopCalendarFactory();
    // Ends the source registry.
    void stopRegistry();
    // Freezes the calendar factory, as a service that hangs: calls to it wait with no answer.
    void freezeCalendarFactory();
    // Lets a frozen calendar factory run again.
    void thawCalendarFactory();
    // Ends the address-book factory, as when it stops or crashes; the next addAddressBook starts it.
    void stopBookFactory();
    // Starts the calendar factory again, beside the registry still running; false on failure. The
    // seeding client opens its calendars and task lists afresh.
    bool startCalendarFactory();
    // Starts the registry and the calendar factory again over the same files; false on failure.
    // The seeding client stays with the registry that has gone.
    bool restart();

    // A new local calendar with this name and colour; its identifier, or empty on failure.
    QString addCalendar(const QString& name, const QColor& colour);
    // A new account of the online-accounts kind (a collection source) with this name; its
    // identifier, or empty on failure.
    QString addCollection(const QString& name);
    // A new calendar of the collection with this name and colour, served by `backend` (one that
    // doesn't exist gives a calendar that can't be opened); its identifier, or empty on failure.
    QString addCollectionCalendar(const QString& collection, const QString& name, const QColor& colour,
                                  const QString& backend = QStringLiteral("local"));
    // Adds an event, given as the text of one VEVENT component, to the calendar; false on failure.
    bool addEvent(const QString& calendar, const QString& vevent);

    // A new local task list with this name and colour; its identifier, or empty on failure.
    QString addTaskList(const QString& name, const QColor& colour);
    // Makes the task list the default one for new tasks; false on failure.
    bool setDefaultTaskList(const QString& list);
    // Adds a task, given as the text of one VTODO component, to the task list; false on failure.
    bool addTask(const QString& list, const QString& vtodo);
    // The tasks of a task list, each as the text of its VTODO; empty on failure.
    QStringList tasks(const QString& list);

    // The text of a VTODO with `extra` property lines (each ending in CRLF).
    static QString todo(const QString& uid, const QString& title, const QString& extra = QString());
    // A new local address book with this name (the address-book factory starts with the first);
    // its identifier, or empty on failure.
    QString addAddressBook(const QString& name);
    // Adds a contact, given as the text of one vCard, to the address book; its identifier in the
    // book, or empty on failure.
    QString addContact(const QString& book, const QString& vcard);

    // The text of a VEVENT from `start` to `end`, written in UTC, with `extra` property lines (each
    // ending in CRLF).
    static QString timedEvent(const QString& uid, const QString& title, const QDateTime& start, const QDateTime& end,
                              const QString& extra = QString());
    // The text of a VEVENT from `start` to `end`, written in the local time of `zone` with its
    // identifier (the service finds the zone's rules in its own zone data).
    static QString zonedEvent(const QString& uid, const QString& title, const QDateTime& start, const QDateTime& end,
                              const QTimeZone& zone);
    // The text of an all-day VEVENT on `day`.
    static QString allDayEvent(const QString& uid, const QString& title, const QDate& day);

private:
    bool startDaemon(QProcess& process, const char* program, const char* busName);
    // The factory writes a local calendar's file once it is next idle, and one ended before then
    // loses what was just added to it: waits until every event and task added is in a file.
    void waitForSavedFiles();
    // A new local source of the registry with this name and colour, of the extension's kind.
    QString addSource(const QString& name, const QColor& colour, const char* extension, const char* what,
                      const QString& parent = QStringLiteral("local-stub"), const QString& backend = QStringLiteral("local"));

    QTemporaryDir m_folder;
    QString m_address;
    QProcess m_registry;
    QProcess m_factory;
    QProcess m_books;
    QString m_error;
    QStringList m_unsaved; // identifiers of the events and tasks added, not yet seen in a file
    struct Client;
    std::unique_ptr<Client> m_client;
};

} // namespace zarn::test
