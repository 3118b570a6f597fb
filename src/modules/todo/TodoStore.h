#pragma once

#include "modules/todo/TodoPersistence.h"
#include "platform/Clock.h"

#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include "modules/todo/TodoSaveQueue.h"

#include <functional>
#include <map>
#include <variant>

namespace zarn {

// The record of the last deletion, which one undo can bring back.
struct TodoUndo {
    struct IndexedTask {
        TodoTask task;
        qint64 index = 0; // the task's position in its list before the removal
        bool operator==(const IndexedTask&) const = default;
    };
    // One deleted task as it was, the list that held it and its position there.
    struct Task {
        TodoTask task;
        QUuid listID;
        qint64 index = 0;
        bool operator==(const Task&) const = default;
    };
    // The completed tasks cleared from one list, in ascending position order.
    struct Completed {
        QList<IndexedTask> tasks;
        QUuid listID;
        bool operator==(const Completed&) const = default;
    };
    // One deleted list with its tasks, its position and whether it was selected.
    struct List {
        TodoList list;
        qint64 index = 0;
        bool wasSelected = false;
        bool operator==(const List&) const = default;
    };
    using Kind = std::variant<Task, Completed, List>;

    QUuid id; // fresh for every record: the toast dismisses its own record by it
    Kind kind;
    bool operator==(const TodoUndo&) const = default;
};

// The one live to-do document and every change to it. Edits apply at once in memory; the file is
// loaded in the background, written 0.6 s after the last change (2 s after the first unsaved one
// at most) on the save queue, and written at once when the application quits. A write that fails
// puts the document in a fallback copy at once, is tried again 10 s later and its reason shown; at
// a quit that cannot write the file (or load it in time), the document goes to a fallback copy too,
// and when even that cannot be written, the quit says so. A checked task completes 0.7 s later,
// unless unchecked.
class TodoStore final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the application owns the to-do store")
    // The load result has been applied; true from the start for a store without a file.
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)
    // Whether a deletion can be undone.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY lastUndoChanged)
    // Why the last write of the file failed; empty while writes succeed. The edits stay in memory
    // and the write is tried again.
    Q_PROPERTY(QString saveProblem READ saveProblem NOTIFY saveProblemChanged)
    // Where the copies set aside in this session lie (a file that could not be read, one replaced
    // behind the application's back, a backup, a recovered write), oldest first, until dismissed.
    Q_PROPERTY(QStringList keptCopies READ keptCopies NOTIFY keptCopiesChanged)
    // Whether the oldest kept copy's tasks can be brought back: it is a copy of the tasks, not a
    // file that could not be read.
    Q_PROPERTY(bool canRestoreKeptCopy READ canRestoreKeptCopy NOTIFY keptCopiesChanged)
    // The oldest kept copy could not be read when its tasks were asked back.
    Q_PROPERTY(bool keptCopyUnreadable READ keptCopyUnreadable NOTIFY keptCopiesChanged)
    // Why the last quit would have lost the tasks (neither the file nor any fallback copy could be
    // written), in the interface's language; empty otherwise.
    Q_PROPERTY(QString quitProblem READ quitProblem NOTIFY quitProblemChanged)
public:
    static constexpr Duration kBeat = 700ms;       // from a check to the completion
    static constexpr Duration kSaveDelay = 600ms;  // from the last change to the write
    static constexpr Duration kSaveDeadline = 2s;  // from the first unsaved change to the write
    static constexpr Duration kRetryDelay = 10s;   // from a failed write to the next try
    // How long quitting waits for a load still running (a document of 100,000 tasks loads in well
    // under a second); a load that takes longer, on a hung network mount say, is given up and the
    // file left as it is.
    static constexpr Duration kLoadWaitAtQuit = 3s;

    // A store on `persistence` (none: in memory only) that starts loading at once and flushes
    // when the application is about to quit. `calendar` is asked at each use, so it can follow
    // the system's settings.
    TodoStore(Clock& clock, std::optional<TodoPersistence> persistence,
              std::function<TodoCalendar()> calendar = &TodoCalendar::current,
              TodoSaveQueue* saveQueue = nullptr, QObject* parent = nullptr);
    ~TodoStore() override;

    // State

    const TodoDocument& document() const { return m_document; }
    bool isLoaded() const { return m_isLoaded; }
    const QSet<QUuid>& pendingCompletions() const { return m_pendingCompletions; }
    const std::optional<TodoUndo>& lastUndo() const { return m_lastUndo; }
    bool canUndo() const { return m_lastUndo.has_value(); }
    bool hasPersistence() const { return m_persistence.has_value(); }
    const QString& saveProblem() const { return m_saveProblem; }
    const QStringList& keptCopies() const { return m_keptCopies; }
    const QString& quitProblem() const { return m_quitProblem; }
    // Where the list's last version is while its file could not be written: the fallback copy
    // made then; empty once the file holds it again, or when no copy could be made.
    const QString& fallbackCopy() const { return m_fallbackCopy; }
    // A write's error (the system's, or the file layer's) as a cause the page can show, in the
    // interface's language.
    static QString describeSaveError(const QString& error);
    // Forgets the oldest kept copy's notice (the copy stays on disk).
    Q_INVOKABLE void dismissKeptCopy();
    bool canRestoreKeptCopy() const;
    bool keptCopyUnreadable() const { return m_keptCopyUnreadable; }
    // Brings the oldest kept copy's tasks back into the lists (read in the background), then
    // forgets its notice.
    Q_INVOKABLE void restoreKeptCopy();
    // Adds to the document the copy's tasks whose identifiers it lacks: into their list when it is
    // still there, else in that list, brought back after the others.
    static void mergeKeptTasks(TodoDocument& document, const TodoDocument& copy);
    // The current date and time, and the user's calendar.
    QDateTime now() const;
    TodoCalendar calendar() const { return m_calendar(); }

    // Edits of one task

    void toggleImportant(const QUuid& taskID);
    void setDue(const QUuid& taskID, std::optional<TodoDay> due);
    void setNote(const QUuid& taskID, const QString& note);
    void applyTaskTitle(const QUuid& taskID, const QString& title);
    void reopenTask(const QUuid& taskID);
    void updateTask(const QUuid& taskID, const std::function<void(TodoTask&)>& edit);
    // Runs the edit on a copy of the document and installs it when it differs.
    void updateDocument(const std::function<void(TodoDocument&)>& edit);

    // Delayed completion

    void scheduleCompletion(const QUuid& taskID);
    void completeTask(const QUuid& taskID);
    void cancelCompletion(const QUuid& taskID);
    void completePendingNow();

    // Operations of the views

    // The list whose identifier is selected, or else the first list.
    TodoList selectedList() const;
    std::optional<TodoTask> task(const QUuid& taskID) const;
    // The check box: completes an open task after the beat, cancels a waiting completion, reopens
    // a completed task.
    void toggleTask(const QUuid& taskID);
    // One task per non-empty line, appended to the list (the selected one when none is given).
    // Gives the new identifiers in order.
    QList<QUuid> addTasks(const QString& text, std::optional<QUuid> listID = std::nullopt);
    void renameTask(const QUuid& taskID, const QString& text);
    // Moves an open task to the given place among the list's open tasks.
    void moveTask(const QUuid& taskID, qint64 targetOpenPosition);
    void deleteTask(const QUuid& taskID);
    void clearCompleted(std::optional<QUuid> listID = std::nullopt);
    std::optional<QUuid> addList(const QString& name);
    void renameList(const QUuid& listID, const QString& text);
    void selectList(const QUuid& listID);
    void deleteList(const QUuid& listID);
    void undo();
    // Forgets the record; given an identifier, only when it is still that record's.
    void dismissUndo(std::optional<QUuid> recordID = std::nullopt);
    static QString undoMessage(const TodoUndo& record);

    // Termination

    // Completes every waiting check and writes what is owed, waiting for the write. Runs by
    // itself when the application is about to quit; calling it again with nothing changed does
    // nothing. False when the document could be kept nowhere: quitting now would lose edits, and
    // quitProblem says why.
    bool prepareForTermination();
    bool flushSave();
    // Replaces kLoadWaitAtQuit (tests).
    void setLoadWaitAtQuit(Duration wait) { m_loadWaitAtQuit = wait; }

    // Shared helpers on a given document

    // (list position, task position) of the first task with the identifier.
    static std::optional<std::pair<qsizetype, qsizetype>> locateTask(const QUuid& taskID,
                                                                     const TodoDocument& document);
    // Puts cleared tasks back into the list at `listIndex`, each at its old position (or last),
    // skipping those the list holds again.
    static void restoreCompleted(TodoDocument& document, QList<TodoUndo::IndexedTask> records,
                                 qsizetype listIndex);
    // Lines joined by one space and trimmed.
    static QString normalizedText(const QString& text);

signals:
    void documentChanged();
    void isLoadedChanged();
    void saveProblemChanged();
    void keptCopiesChanged();
    void quitProblemChanged();
    void pendingCompletionsChanged();
    void lastUndoChanged();

private:
    struct LoadOutcome;
    void startLoading();
    void applyLoadResult(const TodoLoadResult& result);
    // At quit: takes the load's result if it comes within the bound. False when what was typed
    // meanwhile could be kept nowhere.
    bool awaitLoadAtQuit();
    void install(TodoDocument&& edited);
    void setLastUndo(std::optional<TodoUndo> record);
    // After an edit: the write comes after the delay, but no later than the deadline.
    void scheduleSave();
    void scheduleSaveIn(Duration delay);
    void handOverSave();
    void writeFinished(quint64 ticket, const zarn::TodoWriteReport& report);
    void setQuitProblem(const QString& problem);
    // Stops all writing for the session: the file on disk must stay as it is.
    void stopWriting(const QString& reason);
    void setSaveProblem(const QString& problem);
    // Takes the copies the file's persistence made into keptCopies.
    void collectKeptCopies();
    // At a quit that cannot write the file: the document goes to a fallback copy. Gives why it
    // could not, when it could not.
    std::optional<QString> saveFallback(const QString& why);

    Clock& m_clock;
    std::function<TodoCalendar()> m_calendar;
    TodoSaveQueue& m_saveQueue;

    TodoDocument m_document;
    bool m_isLoaded = false;
    QSet<QUuid> m_pendingCompletions;
    std::optional<TodoUndo> m_lastUndo;
    std::optional<TodoPersistence> m_persistence;
    QString m_saveProblem;
    QStringList m_keptCopies;
    bool m_keptCopyUnreadable = false;
    QFutureWatcher<std::optional<TodoDocument>>* m_restoring = nullptr;
    QString m_quitProblem;
    QString m_fallbackCopy;

    QFutureWatcher<TodoLoadResult>* m_loadTask = nullptr;
    std::shared_ptr<LoadOutcome> m_loadOutcome;
    Duration m_loadWaitAtQuit = kLoadWaitAtQuit;
    bool m_waitedForLoad = false;
    Scheduled m_saveTask;
    std::map<QUuid, Scheduled> m_completionTasks;
    bool m_changedBeforeLoad = false;
    bool m_isDirty = false;
    // When the oldest edit not yet handed to the queue was made; none while none waits.
    std::optional<Instant> m_firstUnsavedEdit;
    // Edits installed so far, and how many there were when a quit last kept the document safe.
    quint64 m_edits = 0;
    std::optional<quint64> m_securedAtQuit;
    // The last write handed to the queue, and those whose outcome is still to come.
    quint64 m_lastTicket = 0;
    QSet<quint64> m_ticketsInFlight;
};

} // namespace zarn
