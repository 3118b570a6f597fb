#pragma once

#include "modules/todo/TodoDocument.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace zarn {

// The two faces of the to-do card on the home.
enum class TodoCardFace { Small, Large };

// What the end of one card row shows.
enum class TodoCardTrailing { Nothing, DueTag, Star };

struct TodoCardRow {
    TodoTask task;
    // Completed, or waiting for its completion.
    bool isChecked = false;
    TodoCardTrailing trailing = TodoCardTrailing::Nothing;
    // The check box's accessibility label.
    QString checkLabel;
    bool operator==(const TodoCardRow&) const = default;
};

// The line shown instead of tasks when the list has no open task.
struct TodoCardHint {
    // A one-line hint that shortens when the long text does not fit; otherwise a plain hint line
    // with `longText` only.
    bool isWidgetHint = false;
    QString longText;
    QString shortText;
    QString symbol;
    bool operator==(const TodoCardHint&) const = default;
};

// Everything one face of the card draws for the selected list.
struct TodoCardSummary {
    QString title; // the list's name
    qsizetype openCount = 0;
    bool someDone = false;
    // The first open tasks: three on the large face, one on the small face.
    QList<TodoCardRow> rows;
    // The count beside the title, or none.
    std::optional<QString> badge;
    // Set exactly when there is no open task.
    std::optional<TodoCardHint> hint;

    static TodoCardSummary make(const TodoList& list, const QSet<QUuid>& pendingCompletions, TodoCardFace face);
    bool operator==(const TodoCardSummary&) const = default;
};

} // namespace zarn
