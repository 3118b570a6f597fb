#pragma once

#include "platform/SystemCalendars.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace zarn {

// One incomplete task of the system's task lists.
struct SystemTask {
    // The list and the task together: `taskIdentifier` of the two, which finds the task again.
    QString identifier;
    // None when the task has no summary; an empty summary stays empty.
    std::optional<QString> title;
    // A due day is its local midnight; none without a due date.
    std::optional<QDateTime> due;
    QString listName;
    std::optional<QColor> listColor;
    bool operator==(const SystemTask&) const = default;
};

// "<list>/<task>". A list's identifier never holds a slash (the desktop names a file after it), so
// the first slash splits the two again, whatever the task's own identifier holds.
inline QString taskIdentifier(const QString& list, const QString& task) { return list + u'/' + task; }
// The list's and the task's identifiers; none for a text that names no task.
inline std::optional<std::pair<QString, QString>> splitTaskIdentifier(const QString& identifier)
{
    const qsizetype slash = identifier.indexOf(u'/');
    if (slash <= 0 || slash == identifier.size() - 1)
        return std::nullopt;
    return std::pair(identifier.left(slash), identifier.mid(slash + 1));
}

// What one read of the lists found: the incomplete tasks of every list that answered, and the lists
// that could not be read (their service stopped or the list could not be opened), whose tasks are
// not among them. A list that failed is never a list with nothing to do.
struct TaskReading {
    QList<SystemTask> tasks;
    // The identifiers of the lists that could not be read.
    QStringList unreadLists;
    bool operator==(const TaskReading&) const = default;
};

// What a new task came to. NoAnswer: the list did not answer in time; the task may still be saved
// when it does.
enum class TaskAddition { Saved, NoDefaultList, Failed, NoAnswer };
// What marking a task completed came to.
enum class TaskCompletion { Completed, NotFound, Failed };

// The system's task lists. Everything but the watching blocks and runs off the main thread (the
// reminders store calls it on its own serial queue); `lastAccess` may be read from any thread. The
// change notice comes on the main thread, only while watching.
class SystemTaskLists : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reaches the task lists when they have not answered yet (waiting a few seconds at most) and
    // says what may be read and written.
    virtual CalendarAccess access() = 0;
    // Every task not completed, of every enabled list that could be read, in the lists' own order,
    // and the lists that could not; nothing without access.
    virtual TaskReading incompleteTasks() = 0;
    // A new task with this title (and nothing else) in the default list for new tasks.
    virtual TaskAddition add(const QString& title) = 0;
    // Marks the task completed, now.
    virtual TaskCompletion complete(const QString& identifier) = 0;
    // The answer of the last `access`: NotDetermined before the first. Any thread.
    virtual AccessStatus lastAccess() const = 0;

    // While watching, `changed` follows every change of the lists and their tasks, this
    // application's own writes included. Main thread; each is idempotent.
    virtual void startWatching() = 0;
    virtual void stopWatching() = 0;

signals:
    void changed();
};

// A desktop without task lists: no access, for the reason given, nothing to read or write.
class UnavailableTaskLists final : public SystemTaskLists {
    Q_OBJECT
public:
    explicit UnavailableTaskLists(QString reason = QString(), QObject* parent = nullptr);

    CalendarAccess access() override { return {AccessStatus::Unavailable, m_reason}; }
    TaskReading incompleteTasks() override { return {}; }
    TaskAddition add(const QString&) override { return TaskAddition::NoDefaultList; }
    TaskCompletion complete(const QString&) override { return TaskCompletion::NotFound; }
    AccessStatus lastAccess() const override { return AccessStatus::Unavailable; }
    void startWatching() override {}
    void stopWatching() override {}

private:
    QString m_reason;
};

// Why no task list is reachable, as the views show it.
QString taskListsUnavailableReason();

} // namespace zarn
