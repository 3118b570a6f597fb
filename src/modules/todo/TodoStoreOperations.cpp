// The store's operations for the views: tasks, lists, and the one step of undo.
#include "modules/todo/TodoStore.h"

#include <QCoreApplication>

namespace zarn {

namespace {

// The range takes in U+000A to U+000D, so both halves of a CR LF pair count; lines() drops the
// empty piece between them.
bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Cuts text at each break and skips empty pieces: "a\r\n\nb" gives "a" and "b". The views point
// into text, which must outlive them.
QList<QStringView> lines(const QString& text)
{
    QList<QStringView> pieces;
    qsizetype start = 0;
    // Runs one step past the last character, so that a final piece with no break after it is
    // closed too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isLineBreak(text[i])) {
            if (i > start)
                pieces.append(QStringView(text).mid(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::optional<qsizetype> listIndex(const TodoDocument& document, const QUuid& listID)
{
    for (qsizetype i = 0; i < document.lists.size(); ++i) {
        if (document.lists[i].id == listID)
            return i;
    }
    return std::nullopt;
}

// The selected list's position: the list the selection names, or else the first.
qsizetype selectedIndex(const TodoDocument& document)
{
    // Answers 0 for a document without lists as well, so callers rule that case out before they
    // index with it.
    return document.selectedListID ? listIndex(document, *document.selectedListID).value_or(0) : 0;
}

} // namespace

// Joins the non-empty lines with one space and trims the ends: " a\nb " becomes "a b". Runs of
// spaces inside a line stay as they are.
QString TodoStore::normalizedText(const QString& text)
{
    QString joined;
    for (QStringView line : lines(text)) {
        if (!joined.isEmpty())
            joined += u' ';
        joined += line;
    }
    // QChar::isSpace is the Unicode separators plus U+0009…U+000D and U+0085.
    return joined.trimmed();
}

TodoList TodoStore::selectedList() const
{
    if (m_document.lists.isEmpty())
        return {};
    return m_document.lists[selectedIndex(m_document)];
}

std::optional<TodoTask> TodoStore::task(const QUuid& taskID) const
{
    // The pair holds the list's position first, then the task's position within that list,
    // completed tasks counted.
    const auto place = locateTask(taskID, m_document);
    if (!place)
        return std::nullopt;
    return m_document.lists[place->first].tasks[place->second];
}

void TodoStore::toggleTask(const QUuid& taskID)
{
    const auto found = task(taskID);
    if (!found)
        return;
    // Tested before completedAt, so toggling a task whose completion is pending calls that
    // completion off and does nothing else.
    if (m_pendingCompletions.contains(taskID))
        cancelCompletion(taskID);
    else if (found->completedAt)
        reopenTask(taskID);
    else
        scheduleCompletion(taskID);
}

// Makes one task per line that still has text once normalized, and returns their ids in the same
// order. All of them go in with a single install. A listID that matches no list adds nothing; the
// selected list stands in only when no id is given.
QList<QUuid> TodoStore::addTasks(const QString& text, std::optional<QUuid> listID)
{
    QStringList titles;
    for (QStringView line : lines(text)) {
        QString title = normalizedText(line.toString());
        if (!title.isEmpty())
            titles.append(std::move(title));
    }
    // value_or below evaluates its argument even when listID is set, so a document without lists
    // must leave here.
    if (titles.isEmpty() || m_document.lists.isEmpty())
        return {};
    const QUuid target = listID.value_or(m_document.lists[selectedIndex(m_document)].id);
    const auto index = listIndex(m_document, target);
    if (!index)
        return {};

    TodoDocument copy = m_document;
    QList<QUuid> ids;
    for (const QString& title : std::as_const(titles)) {
        TodoTask task = TodoTask::make(title, now());
        ids.append(task.id);
        copy.lists[*index].tasks.append(std::move(task));
    }
    install(std::move(copy));
    return ids;
}

void TodoStore::renameTask(const QUuid& taskID, const QString& text)
{
    const QString title = normalizedText(text);
    if (!title.isEmpty())
        applyTaskTitle(taskID, title);
}

// The target counts open tasks alone, as the order stands after the move, while the stored list
// mixes in completed ones. With A, x, B, C and x completed, moving A to 1 takes A out, finds C as
// the open task to follow, and gives x, B, A, C.
void TodoStore::moveTask(const QUuid& taskID, qint64 targetOpenPosition)
{
    const auto place = locateTask(taskID, m_document);
    if (!place)
        return;
    const auto [l, p] = *place;
    const TodoList& list = m_document.lists[l];
    if (list.tasks[p].completedAt)
        return; // only open tasks move

    const QList<TodoTask> open = list.openTasks();
    qsizetype from = 0;
    // Has no end test: it relies on openTasks() holding this task, which the completedAt check
    // above has made sure is open.
    while (open[from].id != taskID)
        ++from;
    // Out-of-range targets go to the nearest end: with three open tasks, -3 becomes 0 and 99
    // becomes 2.
    const qint64 target = std::max<qint64>(0, std::min<qint64>(open.size() - 1, targetOpenPosition));
    if (target == from)
        return;

    TodoDocument copy = m_document;
    QList<TodoTask>& tasks = copy.lists[l].tasks;
    // Positions after p shift down by one here, so positionOf looks tasks up by id in the
    // shortened list instead of reusing earlier positions.
    TodoTask moved = tasks.takeAt(p);
    QList<TodoTask> rest = open;
    rest.removeAt(from);
    auto positionOf = [&](const QUuid& id) -> std::optional<qsizetype> {
        for (qsizetype i = 0; i < tasks.size(); ++i) {
            if (tasks[i].id == id)
                return i;
        }
        return std::nullopt;
    };
    // Just before the open task that is to follow it, or just after the last other open task.
    std::optional<qsizetype> before = target < rest.size() ? positionOf(rest[target].id) : std::nullopt;
    if (before) {
        tasks.insert(*before, std::move(moved));
    } else if (rest.isEmpty()) {
        tasks.insert(0, std::move(moved));
    } else {
        const auto after = positionOf(rest.last().id);
        // Goes right behind the last open task, not at the end of the list: moving A to 1 in A, B,
        // x with x completed gives B, A, x.
        tasks.insert(after ? *after + 1 : 0, std::move(moved));
    }
    install(std::move(copy));
}

void TodoStore::deleteTask(const QUuid& taskID)
{
    const auto place = locateTask(taskID, m_document);
    if (!place)
        return;
    const auto [l, p] = *place;
    // Calls off a completion still pending for the task, which would otherwise outlast it.
    cancelCompletion(taskID);
    const TodoList& list = m_document.lists[l];
    // Copied before install, because list refers into m_document. The position is the one before
    // removal, which undo() inserts at.
    TodoUndo::Task record{list.tasks[p], list.id, p};
    TodoDocument copy = m_document;
    copy.lists[l].tasks.removeAt(p);
    install(std::move(copy));
    setLastUndo(TodoUndo{QUuid::createUuid(), std::move(record)});
}

void TodoStore::clearCompleted(std::optional<QUuid> listID)
{
    if (m_document.lists.isEmpty())
        return;
    const auto index = listIndex(m_document, listID.value_or(m_document.lists[selectedIndex(m_document)].id));
    if (!index)
        return;
    const TodoList& list = m_document.lists[*index];
    TodoUndo::Completed record{{}, list.id};
    QList<TodoTask> remaining;
    for (qsizetype i = 0; i < list.tasks.size(); ++i) {
        // Each position recorded is the one in the full list, in rising order: a, x, b, y with x
        // and y completed records 1 and 3 and leaves a, b.
        if (list.tasks[i].completedAt)
            record.tasks.append({list.tasks[i], i});
        else
            remaining.append(list.tasks[i]);
    }
    // With nothing to clear, the document and any earlier undo record stay as they were.
    if (record.tasks.isEmpty())
        return;
    TodoDocument copy = m_document;
    copy.lists[*index].tasks = std::move(remaining);
    install(std::move(copy));
    setLastUndo(TodoUndo{QUuid::createUuid(), std::move(record)});
}

// Appends the list and selects it in the same update. A blank name adds nothing; a name already in
// use is accepted.
std::optional<QUuid> TodoStore::addList(const QString& name)
{
    const QString normalized = normalizedText(name);
    if (normalized.isEmpty())
        return std::nullopt;
    TodoList list = TodoList::make(normalized);
    // Read now, since the list is moved into the document below.
    const QUuid id = list.id;
    updateDocument([&](TodoDocument& document) {
        document.lists.append(std::move(list));
        document.selectedListID = id;
    });
    return id;
}

void TodoStore::renameList(const QUuid& listID, const QString& text)
{
    const QString name = normalizedText(text);
    const auto index = listIndex(m_document, listID);
    if (name.isEmpty() || !index)
        return;
    updateDocument([&](TodoDocument& document) { document.lists[*index].name = name; });
}

void TodoStore::selectList(const QUuid& listID)
{
    // When no selection is stored, choosing the first list still goes through, so that it is then
    // named explicitly.
    if (m_document.selectedListID == listID || !listIndex(m_document, listID))
        return;
    updateDocument([&](TodoDocument& document) { document.selectedListID = listID; });
}

void TodoStore::deleteList(const QUuid& listID)
{
    // The last list can't be deleted, so the removal below leaves at least one to select.
    if (m_document.lists.size() < 2)
        return;
    const auto index = listIndex(m_document, listID);
    if (!index)
        return;
    const TodoList list = m_document.lists[*index];
    for (const TodoTask& task : list.tasks) {
        if (m_pendingCompletions.contains(task.id))
            cancelCompletion(task.id);
    }
    // Also true for the first list when the selection is unset or names no list, since that is the
    // one then taken as selected.
    const bool wasSelected = selectedIndex(m_document) == *index;
    updateDocument([&](TodoDocument& document) {
        document.lists.removeAt(*index);
        // The size is read after the removal. Of A, B, C, deleting B (1) selects C, while deleting
        // C (2) takes min(2, 1) and selects B.
        if (wasSelected)
            document.selectedListID = document.lists[std::min(*index, document.lists.size() - 1)].id;
    });
    setLastUndo(TodoUndo{QUuid::createUuid(), TodoUndo::List{list, *index, wasSelected}});
}

// Puts back what the last record holds, according to its kind.
void TodoStore::undo()
{
    if (!m_lastUndo)
        return;
    // The record is taken out before anything is restored, so it is spent even when a check below
    // finds nothing to do, and slots of lastUndoChanged already see none.
    const TodoUndo record = *std::exchange(m_lastUndo, std::nullopt);
    emit lastUndoChanged();

    if (const auto* removed = std::get_if<TodoUndo::Task>(&record.kind)) {
        if (locateTask(removed->task.id, m_document) || m_document.lists.isEmpty())
            return;
        // If the task's list has gone, the task goes into the selected list, at the same position
        // as far as that list reaches.
        const qsizetype l = listIndex(m_document, removed->listID).value_or(selectedIndex(m_document));
        updateDocument([&](TodoDocument& document) {
            QList<TodoTask>& tasks = document.lists[l].tasks;
            // The list may have shrunk since: position 5 in a list of three tasks becomes 3, the
            // end.
            tasks.insert(std::clamp<qint64>(removed->index, 0, tasks.size()), removed->task);
        });
    } else if (const auto* cleared = std::get_if<TodoUndo::Completed>(&record.kind)) {
        const auto l = listIndex(m_document, cleared->listID);
        if (!l)
            return; // the list has gone: the tasks are not put anywhere else
        updateDocument([&](TodoDocument& document) { restoreCompleted(document, cleared->tasks, *l); });
    } else if (const auto* deleted = std::get_if<TodoUndo::List>(&record.kind)) {
        if (listIndex(m_document, deleted->list.id))
            return;
        updateDocument([&](TodoDocument& document) {
            document.lists.insert(std::clamp<qint64>(deleted->index, 0, document.lists.size()), deleted->list);
            // If another list was selected when this one was deleted, the current selection is
            // left alone.
            if (deleted->wasSelected)
                document.selectedListID = deleted->list.id;
        });
    }
}

void TodoStore::dismissUndo(std::optional<QUuid> recordID)
{
    // An id limits the dismissal to that record, so a late call for an older one leaves a newer
    // one in place.
    if (!m_lastUndo || (recordID && m_lastUndo->id != *recordID))
        return;
    setLastUndo(std::nullopt);
}

void TodoStore::setLastUndo(std::optional<TodoUndo> record)
{
    if (record == m_lastUndo)
        return;
    m_lastUndo = std::move(record);
    emit lastUndoChanged();
}

QString TodoStore::undoMessage(const TodoUndo& record)
{
    if (std::holds_alternative<TodoUndo::Task>(record.kind))
        return QCoreApplication::translate("TodoStore", "Tâche supprimée");
    if (std::holds_alternative<TodoUndo::Completed>(record.kind))
        return QCoreApplication::translate("TodoStore", "Terminées effacées");
    // std::get relies on List being the one kind left after the two tests above; a new kind needs
    // its own test before this.
    return QCoreApplication::translate("TodoStore", "« %1 » supprimée")
        .arg(std::get<TodoUndo::List>(record.kind).list.name);
}

} // namespace zarn
