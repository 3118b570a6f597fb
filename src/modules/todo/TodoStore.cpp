#include "modules/todo/TodoStore.h"

#include "modules/todo/TodoSaveQueue.h"
#include "services/DebugTrace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPromise>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace zarn {

namespace {

void trace(const QString& message)
{
    qCWarning(lcTodo).noquote() << message;
    debugLog(QStringLiteral("todo: ") + message);
}

} // namespace

TodoStore::TodoStore(Clock& clock, std::optional<TodoPersistence> persistence,
                     std::function<TodoCalendar()> calendar, TodoSaveQueue* saveQueue, QObject* parent)
    : QObject(parent),
      m_clock(clock),
      m_calendar(std::move(calendar)),
      m_saveQueue(saveQueue ? *saveQueue : TodoSaveQueue::shared()),
      m_document(TodoDocument::starting()),
      m_isLoaded(!persistence),
      m_persistence(std::move(persistence))
{
    if (!m_persistence)
        return;
    connect(&m_saveQueue, &TodoSaveQueue::written, this, &TodoStore::writeFinished);
    startLoading();
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &TodoStore::prepareForTermination);
}

// Waiting saves and completions are cancelled with their handles; a load still running finishes
// on its own and its result is dropped with the watcher.
TodoStore::~TodoStore() = default;

// The load's result as the loading thread hands it over, for a quit that cannot wait for the
// event loop to deliver it.
struct TodoStore::LoadOutcome {
    std::mutex mutex;
    std::condition_variable arrived;
    std::optional<TodoLoadResult> result;

    void set(const TodoLoadResult& loaded)
    {
        {
            std::lock_guard lock(mutex);
            result = loaded;
        }
        arrived.notify_all();
    }
    std::optional<TodoLoadResult> waitFor(Duration bound)
    {
        std::unique_lock lock(mutex);
        arrived.wait_for(lock, bound, [this] { return result.has_value(); });
        return result;
    }
};

QDateTime TodoStore::now() const { return m_clock.wallNow().toUTC(); }

// Loading

void TodoStore::startLoading()
{
    if (!m_persistence)
        return;
    m_loadOutcome = std::make_shared<LoadOutcome>();
    QPromise<TodoLoadResult> promise;
    m_loadTask = new QFutureWatcher<TodoLoadResult>(this);
    connect(m_loadTask, &QFutureWatcherBase::finished, this, [this] {
        if (!m_isLoaded) // not already taken at quit
            applyLoadResult(m_loadTask->result());
    });
    m_loadTask->setFuture(promise.future());
    // A thread of its own that nobody joins: a read that never returns (a hung network mount) must
    // not hold the application at exit, as a pool thread would.
    std::thread loading([persistence = *m_persistence, outcome = m_loadOutcome, promise = std::move(promise)]() mutable {
        pthread_setname_np(pthread_self(), "zarnplus.todo.l");
        promise.start();
        const TodoLoadResult result = persistence.load();
        outcome->set(result);
        promise.addResult(result);
        promise.finish();
    });
    loading.detach();
}

void TodoStore::applyLoadResult(const TodoLoadResult& result)
{
    if (const auto* loaded = std::get_if<TodoLoaded>(&result)) {
        TodoDocument document = m_changedBeforeLoad
                                    ? TodoDocument::mergingUnsavedLists(m_document, loaded->decoded.document)
                                    : loaded->decoded.document;
        if (document != m_document) {
            m_document = std::move(document);
            emit documentChanged();
        }
        if (loaded->decoded.repeatsAMember)
            trace(QStringLiteral("%1 names a member twice; only the last of each was read")
                      .arg(m_persistence ? m_persistence->file() : QString()));
        if (!loaded->owedBackup.isEmpty()) {
            trace(QStringLiteral("no backup %1 of the version %2 file yet; the file is kept until it exists")
                      .arg(loaded->owedBackup)
                      .arg(loaded->decoded.sourceVersion));
        }
    } else if (const auto* missing = std::get_if<TodoMissing>(&result); missing && missing->linkTarget) {
        // The list is a link into a folder that is not there (a synced folder not mounted): the
        // link stays, nothing is made through it, and the page says where it leads.
        trace(QStringLiteral("%1 links to %2, where nothing lies")
                  .arg(m_persistence ? m_persistence->file() : QString(), *missing->linkTarget));
        if (!QFileInfo(QFileInfo(*missing->linkTarget).absolutePath()).isDir())
            setSaveProblem(describeSaveError(kTodoLinkLeadsNowhere + *missing->linkTarget));
    } else if (const auto* setAside = std::get_if<TodoSetAside>(&result)) {
        if (setAside->location)
            trace(QStringLiteral("unreadable file moved to %1").arg(*setAside->location));
        else
            stopWriting(QStringLiteral("the unreadable file could not be moved aside"));
    }
    collectKeptCopies();
    if (!m_isLoaded) {
        m_isLoaded = true;
        emit isLoadedChanged();
    }
    if (std::exchange(m_changedBeforeLoad, false))
        scheduleSave();
}

void TodoStore::collectKeptCopies()
{
    if (!m_persistence)
        return;
    const QStringList copies = m_persistence->takeKeptCopies();
    if (copies.isEmpty())
        return;
    for (const QString& copy : copies)
        trace(QStringLiteral("a copy is kept as %1").arg(copy));
    m_keptCopies += copies;
    emit keptCopiesChanged();
}

void TodoStore::dismissKeptCopy()
{
    if (m_keptCopies.isEmpty())
        return;
    m_keptCopies.removeFirst();
    m_keptCopyUnreadable = false;
    emit keptCopiesChanged();
}

bool TodoStore::canRestoreKeptCopy() const
{
    return !m_keptCopies.isEmpty() && !QFileInfo(m_keptCopies.first()).fileName().contains(QStringLiteral("-illisible-"))
           && !m_keptCopyUnreadable;
}

void TodoStore::mergeKeptTasks(TodoDocument& document, const TodoDocument& copy)
{
    QSet<QUuid> present;
    for (const TodoList& list : std::as_const(document.lists)) {
        for (const TodoTask& task : list.tasks)
            present.insert(task.id);
    }
    for (const TodoList& list : copy.lists) {
        QList<TodoTask> missing;
        for (const TodoTask& task : list.tasks) {
            if (!present.contains(task.id)) {
                missing << task;
                present.insert(task.id);
            }
        }
        if (missing.isEmpty())
            continue;
        const auto home = std::find_if(document.lists.begin(), document.lists.end(),
                                       [&](const TodoList& candidate) { return candidate.id == list.id; });
        if (home != document.lists.end()) {
            home->tasks += missing;
        } else {
            TodoList brought = list;
            brought.tasks = missing;
            document.lists << brought;
        }
    }
}

void TodoStore::restoreKeptCopy()
{
    if (!canRestoreKeptCopy() || m_restoring)
        return;
    const QString path = m_keptCopies.first();
    QPromise<std::optional<TodoDocument>> promise;
    m_restoring = new QFutureWatcher<std::optional<TodoDocument>>(this);
    connect(m_restoring, &QFutureWatcherBase::finished, this, [this, path] {
        const std::optional<TodoDocument> copy = m_restoring->result();
        m_restoring->deleteLater();
        m_restoring = nullptr;
        if (!copy) {
            trace(QStringLiteral("the copy %1 cannot be read back").arg(path));
            if (m_keptCopies.value(0) == path) {
                m_keptCopyUnreadable = true;
                emit keptCopiesChanged();
            }
            return;
        }
        updateDocument([&](TodoDocument& document) { mergeKeptTasks(document, *copy); });
        if (m_keptCopies.removeOne(path)) {
            m_keptCopyUnreadable = false;
            emit keptCopiesChanged();
        }
    });
    m_restoring->setFuture(promise.future());
    // The copy is read away from the main thread, like the list itself.
    std::thread reading([path, promise = std::move(promise)]() mutable {
        promise.start();
        std::optional<TodoDocument> copy;
        if (const auto content = files::readRegular(path)) {
            if (auto decoded = todoJson::decode(content->bytes))
                copy = std::move(decoded->document);
        }
        promise.addResult(copy);
        promise.finish();
    });
    reading.detach();
}

void TodoStore::setSaveProblem(const QString& problem)
{
    if (problem == m_saveProblem)
        return;
    m_saveProblem = problem;
    emit saveProblemChanged();
}

void TodoStore::setQuitProblem(const QString& problem)
{
    if (problem == m_quitProblem)
        return;
    m_quitProblem = problem;
    emit quitProblemChanged();
}

QString TodoStore::describeSaveError(const QString& error)
{
    if (error.startsWith(kTodoLinkLeadsNowhere))
        return tr("le lien de la liste mène à %1, qui n'existe pas").arg(error.mid(kTodoLinkLeadsNowhere.size()));
    if (error.startsWith(kTodoFileInTheWay))
        return tr("un autre fichier a pris sa place et ne peut pas être mis de côté");
    // The system's own text is in its language (often English): the page names the cause in its own.
    static const struct {
        int code;
        const char* cause;
    } causes[] = {
        {ENOSPC, QT_TR_NOOP("le disque est plein")},
        {EDQUOT, QT_TR_NOOP("votre quota d'espace disque est atteint")},
        {EROFS, QT_TR_NOOP("le disque n'accepte que la lecture")},
        {EACCES, QT_TR_NOOP("l'accès au dossier est refusé")},
        {EPERM, QT_TR_NOOP("l'accès au dossier est refusé")},
        {EIO, QT_TR_NOOP("le disque signale une erreur d'écriture")},
        {ENOTDIR, QT_TR_NOOP("un fichier occupe la place d'un dossier de la liste")},
        {ENOENT, QT_TR_NOOP("le dossier de la liste a disparu")},
        {ELOOP, QT_TR_NOOP("les liens de la liste tournent en rond")},
    };
    for (const auto& [code, cause] : causes) {
        if (error.contains(QString::fromLocal8Bit(std::strerror(code))))
            return tr(cause);
    }
    return tr("erreur inattendue du système de fichiers");
}

std::optional<QString> TodoStore::saveFallback(const QString& why)
{
    const auto kept = m_persistence->saveFallback(m_document);
    m_fallbackCopy = kept.value_or(QString());
    if (kept) {
        trace(QStringLiteral("%1; the document is kept as %2").arg(why, *kept));
        return std::nullopt;
    }
    trace(QStringLiteral("%1, and no fallback copy could be written (%2)").arg(why, kept.error()));
    return kept.error();
}

void TodoStore::stopWriting(const QString& reason)
{
    if (!m_persistence)
        return;
    trace(QStringLiteral("%1: %2 stays as it is and nothing is written this session")
              .arg(reason, m_persistence->file()));
    m_persistence.reset();
    m_saveTask.cancel();
    m_isDirty = false;
}

// The edit rule

void TodoStore::updateDocument(const std::function<void(TodoDocument&)>& edit)
{
    TodoDocument copy = m_document;
    edit(copy);
    install(std::move(copy));
}

void TodoStore::install(TodoDocument&& edited)
{
    if (edited == m_document)
        return;
    m_document = std::move(edited);
    ++m_edits;
    emit documentChanged();
    if (m_isLoaded)
        scheduleSave();
    else
        m_changedBeforeLoad = true;
}

void TodoStore::updateTask(const QUuid& taskID, const std::function<void(TodoTask&)>& edit)
{
    const auto place = locateTask(taskID, m_document);
    if (!place)
        return;
    TodoDocument copy = m_document;
    edit(copy.lists[place->first].tasks[place->second]);
    install(std::move(copy));
}

void TodoStore::toggleImportant(const QUuid& taskID)
{
    updateTask(taskID, [](TodoTask& task) { task.isImportant = !task.isImportant; });
}

void TodoStore::setDue(const QUuid& taskID, std::optional<TodoDay> due)
{
    updateTask(taskID, [&](TodoTask& task) { task.due = due; });
}

void TodoStore::setNote(const QUuid& taskID, const QString& note)
{
    updateTask(taskID, [&](TodoTask& task) { task.note = note; });
}

void TodoStore::applyTaskTitle(const QUuid& taskID, const QString& title)
{
    updateTask(taskID, [&](TodoTask& task) { task.title = title; });
}

void TodoStore::reopenTask(const QUuid& taskID)
{
    updateTask(taskID, [](TodoTask& task) { task.completedAt.reset(); });
}

std::optional<std::pair<qsizetype, qsizetype>> TodoStore::locateTask(const QUuid& taskID,
                                                                     const TodoDocument& document)
{
    for (qsizetype l = 0; l < document.lists.size(); ++l) {
        const QList<TodoTask>& tasks = document.lists[l].tasks;
        for (qsizetype t = 0; t < tasks.size(); ++t) {
            if (tasks[t].id == taskID)
                return std::pair(l, t);
        }
    }
    return std::nullopt;
}

void TodoStore::restoreCompleted(TodoDocument& document, QList<TodoUndo::IndexedTask> records,
                                 qsizetype listIndex)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.index < b.index; });
    QList<TodoTask>& tasks = document.lists[listIndex].tasks;
    for (const TodoUndo::IndexedTask& record : std::as_const(records)) {
        const bool present = std::any_of(tasks.cbegin(), tasks.cend(),
                                         [&](const TodoTask& task) { return task.id == record.task.id; });
        if (present)
            continue;
        tasks.insert(std::clamp<qint64>(record.index, 0, tasks.size()), record.task);
    }
}

// The debounced save

void TodoStore::scheduleSave()
{
    if (!m_persistence)
        return;
    // A burst of edits that never pauses for the delay is still written: a crash in the middle of
    // it loses at most the last two seconds.
    const Instant now = m_clock.now();
    if (!m_firstUnsavedEdit)
        m_firstUnsavedEdit = now;
    const Duration left = kSaveDeadline - (now - *m_firstUnsavedEdit);
    scheduleSaveIn(std::clamp<Duration>(left, Duration::zero(), kSaveDelay));
}

void TodoStore::scheduleSaveIn(Duration delay)
{
    if (!m_persistence)
        return;
    m_isDirty = true;
    m_saveTask = m_clock.schedule(delay, [this] { handOverSave(); });
}

void TodoStore::handOverSave()
{
    if (!m_persistence)
        return;
    m_isDirty = false;
    m_firstUnsavedEdit.reset();
    m_lastTicket = m_saveQueue.enqueue(*m_persistence, m_document);
    m_ticketsInFlight.insert(m_lastTicket);
}

void TodoStore::writeFinished(quint64 ticket, const TodoWriteReport& report)
{
    if (!m_ticketsInFlight.remove(ticket))
        return; // another store's write, or one that a flush has overtaken
    collectKeptCopies();
    if (!report.error.isEmpty()) {
        // The edits are still owed: they are written again after a while (a full disk may get
        // room, a folder its permission back), at the next edit, or at quit. Meanwhile the
        // fallback copy holds them, should the application not get that far.
        trace(QStringLiteral("writing %1 failed: %2; kept for the next save, and %3")
                  .arg(m_persistence ? m_persistence->file() : QString(), report.error,
                       report.fallback.isEmpty() ? QStringLiteral("no fallback copy could be written: ") + report.fallbackError
                                                 : QStringLiteral("meanwhile in ") + report.fallback));
        setSaveProblem(describeSaveError(report.error));
        m_fallbackCopy = report.fallback;
        if (!m_saveTask.isPending())
            scheduleSaveIn(kRetryDelay);
        return;
    }
    // A later write that succeeds covers an earlier one that failed.
    if (ticket == m_lastTicket) {
        setSaveProblem(QString());
        setQuitProblem(QString());
        m_fallbackCopy.clear();
        if (!m_saveTask.isPending())
            m_isDirty = false;
    }
}

// Delayed completion

void TodoStore::scheduleCompletion(const QUuid& taskID)
{
    const auto place = locateTask(taskID, m_document);
    if (!place || m_document.lists[place->first].tasks[place->second].completedAt
        || m_pendingCompletions.contains(taskID))
        return;
    m_pendingCompletions.insert(taskID);
    emit pendingCompletionsChanged();
    m_completionTasks[taskID] = m_clock.schedule(kBeat, [this, taskID] { completeTask(taskID); });
}

void TodoStore::cancelCompletion(const QUuid& taskID)
{
    // Erasing the handle cancels the waiting completion (and is safe from inside its own call).
    m_completionTasks.erase(taskID);
    m_pendingCompletions.remove(taskID);
    emit pendingCompletionsChanged();
}

void TodoStore::completeTask(const QUuid& taskID)
{
    cancelCompletion(taskID);
    const QDateTime completedAt = now();
    updateTask(taskID, [&](TodoTask& task) {
        if (!task.completedAt)
            task.completedAt = completedAt;
    });
}

void TodoStore::completePendingNow()
{
    const QSet<QUuid> pending = m_pendingCompletions;
    for (const QUuid& id : pending)
        completeTask(id);
}

// Termination

bool TodoStore::prepareForTermination()
{
    completePendingNow();
    // The application's quit and its last moments both ask: what the first kept safe, with no
    // edit since, is not written again.
    if (m_securedAtQuit == m_edits)
        return true;
    const bool kept = awaitLoadAtQuit() && flushSave();
    if (kept)
        m_securedAtQuit = m_edits;
    return kept;
}

bool TodoStore::awaitLoadAtQuit()
{
    if (m_isLoaded || !m_loadOutcome || std::exchange(m_waitedForLoad, true))
        return true;
    // The result may be in hand already, its delivery still queued: the edits made meanwhile are
    // merged as the load would merge them, and written.
    if (const auto result = m_loadOutcome->waitFor(m_loadWaitAtQuit)) {
        applyLoadResult(*result);
        return true;
    }
    const QString why = QStringLiteral("%1 did not load within %2 s; it stays as it is")
                            .arg(m_persistence ? m_persistence->file() : QString())
                            .arg(toSeconds(m_loadWaitAtQuit));
    // What was typed meanwhile cannot be merged into a document that never came: it is kept apart.
    if (!m_changedBeforeLoad || !m_persistence) {
        trace(why);
        return true;
    }
    if (const auto lost = saveFallback(why)) {
        m_waitedForLoad = false; // a second quit tries again
        setQuitProblem(describeSaveError(*lost));
        return false;
    }
    return true;
}

bool TodoStore::flushSave()
{
    // Before the load result, the file on disk is the only sound copy: it is left alone.
    if (!m_persistence || !m_isLoaded)
        return true;
    // A write handed over whose outcome has not come back may have failed: it is made again, so
    // that what the user sees is on disk when the application has gone.
    if (m_isDirty || !m_ticketsInFlight.isEmpty()) {
        m_saveTask.cancel();
        m_isDirty = false;
        m_firstUnsavedEdit.reset();
        m_ticketsInFlight.clear();
        const auto written = m_saveQueue.saveNow(*m_persistence, m_document);
        collectKeptCopies();
        if (written) {
            setSaveProblem(QString());
            setQuitProblem(QString());
            m_fallbackCopy.clear();
            return true;
        }
        m_isDirty = true;
        setSaveProblem(describeSaveError(written.error()));
        if (saveFallback(QStringLiteral("writing %1 at quit failed: %2").arg(m_persistence->file(), written.error()))) {
            setQuitProblem(describeSaveError(written.error()));
            return false;
        }
        return true;
    }
    m_saveQueue.drain();
    return true;
}

} // namespace zarn
