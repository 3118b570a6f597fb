#pragma once

#include "modules/todo/TodoDocument.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

namespace TodoLineKindNS {
Q_NAMESPACE
QML_NAMED_ELEMENT(TodoLineKind)
// A task; the header of the completed tasks; the line that says every task is done.
enum class TodoLineKind { Task, DoneHeader, AllDone };
Q_ENUM_NS(TodoLineKind)
} // namespace TodoLineKindNS
using TodoLineKindNS::TodoLineKind;

// One line of the task column.
struct TodoLine {
    TodoLineKind kind = TodoLineKind::Task;
    // Task lines only.
    TodoTask task;
    // The task's place among the open tasks; none for a completed task and the other lines.
    std::optional<qsizetype> position;
    // The header's count of completed tasks.
    qsizetype doneCount = 0;
    // The line's identity: the task's identifier text, "done-header" or "all-done".
    QString id;

    bool operator==(const TodoLine&) const = default;
};

// A task identifier as the lines and the scrolling know it: upper case, with hyphens, no braces.
QString todoIdentity(const QUuid& id);

// The list's lines in display order: "all done" when every task is completed, the open tasks with
// their positions, then the header and the completed tasks, latest first. With `usesTranslation`
// a task keeps its identity when completed, so its line moves; without, open and completed lines
// are told apart ("o-", "d-"), so completing removes one line and inserts another.
QList<TodoLine> todoLines(const TodoList& list, bool usesTranslation);

// The lines as a list model. `update` reports the change as removals, moves and insertions of lines
// by identity (a moved line keeps its delegate, so it can slide), then as data changes of the
// lines that stayed.
class TodoLinesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the to-do page controller owns its lines")
public:
    enum Role {
        LineIdRole = Qt::UserRole + 1,
        KindRole,
        TaskIdRole,   // the identifier text, "" for the other lines
        PositionRole, // -1 without a position
        DoneCountRole,
        TitleRole,
        NoteRole,
        IsImportantRole,
        IsCompletedRole,
        // Completed, or waiting for its completion.
        IsCheckedRole,
        // The due day as "2031-05-03", "" without one.
        DueRole,
    };

    explicit TodoLinesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<TodoLine>& lines() const { return m_lines; }
    // The row of the line with this identity, or -1: where the view scrolls to.
    Q_INVOKABLE int rowOf(const QString& lineId) const { return int(indexOf(lineId)); }
    void update(QList<TodoLine> lines, QSet<QUuid> pendingCompletions);

private:
    bool isChecked(const TodoLine& line, const QSet<QUuid>& pending) const;
    qsizetype indexOf(const QString& id) const;

    QList<TodoLine> m_lines;
    QSet<QUuid> m_pending;
};

} // namespace zarn
