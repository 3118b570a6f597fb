/*
 * Turns a to-do list, the completions still waiting and the chosen face into plain values the card
 * can draw. The open tasks drive everything: their number sets the badge, the first of them become
 * rows, and having none brings up a hint. A task whose completion waits is still open, so it keeps
 * its row and its place in the count.
 */
#include "modules/todo/TodoCardSummary.h"

#include <QCoreApplication>

namespace zarn {

namespace {

// The context here must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
// translation and returns the source text.
QString trCardSummary(const char* text) { return QCoreApplication::translate("TodoCard", text); }

constexpr qsizetype kLargeRows = 3;

TodoCardTrailing trailingOf(const TodoTask& task, bool isChecked)
{
    // The order sets the priority: a checked row shows nothing, and a due day hides the star of an
    // important task.
    if (isChecked)
        return TodoCardTrailing::Nothing;
    if (task.due)
        return TodoCardTrailing::DueTag;
    return task.isImportant ? TodoCardTrailing::Star : TodoCardTrailing::Nothing;
}

} // namespace

TodoCardSummary TodoCardSummary::make(const TodoList& list, const QSet<QUuid>& pendingCompletions,
                                      TodoCardFace face)
{
    TodoCardSummary summary;
    summary.title = list.name;
    const QList<TodoTask> open = list.openTasks();
    summary.openCount = open.size();
    // Looks at stored completions only; a waiting one does not count.
    summary.someDone = std::any_of(list.tasks.begin(), list.tasks.end(),
                                   [](const TodoTask& task) { return task.isCompleted(); });

    const qsizetype shown = std::min(open.size(), face == TodoCardFace::Large ? kLargeRows : 1);
    for (qsizetype i = 0; i < shown; ++i) {
        TodoCardRow row;
        row.task = open[i];
        // Rows come from open tasks, so only the waiting set can check one.
        row.isChecked = pendingCompletions.contains(row.task.id);
        row.trailing = trailingOf(row.task, row.isChecked);
        // The small face keeps the label of an open task while its completion waits.
        row.checkLabel = face == TodoCardFace::Large && row.isChecked ? trCardSummary(QT_TRANSLATE_NOOP("TodoCard", "Marquer comme à faire"))
                                                                     : trCardSummary(QT_TRANSLATE_NOOP("TodoCard", "Marquer comme faite"));
        summary.rows.append(row);
    }

    // The small face shows the whole count, the large one only what its rows leave out: 5 open
    // tasks give "+2", and 3 give no badge.
    if (face == TodoCardFace::Small && summary.openCount > 0)
        summary.badge = QString::number(summary.openCount);
    else if (face == TodoCardFace::Large && summary.openCount > kLargeRows)
        summary.badge = trCardSummary(QT_TRANSLATE_NOOP("TodoCard", "+%1")).arg(summary.openCount - kLargeRows);

    if (summary.openCount == 0) {
        // Finished tasks take precedence on both faces; only a list with no tasks at all invites
        // adding one.
        if (summary.someDone)
            summary.hint = TodoCardHint{false, trCardSummary(QT_TRANSLATE_NOOP("TodoCard", "Tout est fait")), QString(), QStringLiteral("checkmark.circle")};
        else if (face == TodoCardFace::Large)
            summary.hint = TodoCardHint{true, trCardSummary(QT_TRANSLATE_NOOP("TodoCard", "Ajouter une première tâche")), trCardSummary(QT_TRANSLATE_NOOP("TodoCard", "Ajouter une tâche")),
                                        QStringLiteral("plus.circle")};
        else
            summary.hint = TodoCardHint{true, trCardSummary(QT_TRANSLATE_NOOP("TodoCard", "Ajouter une tâche")), trCardSummary(QT_TRANSLATE_NOOP("TodoCard", "Ajouter")), QStringLiteral("plus.circle")};
    }
    return summary;
}

} // namespace zarn
