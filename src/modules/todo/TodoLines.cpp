#include "modules/todo/TodoLines.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace zarn {

QString todoIdentity(const QUuid& id)
{
    // As QUuid writes it without braces, in upper case, written directly: a column of thousands of
    // lines asks for it once a line.
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    // The bytes come in the order they are printed, so two digits for each of the 16 and four
    // hyphens fill the 36 characters exactly. The high half goes first: 0x3F gives "3", then "F".
    const QByteArray bytes = id.toRfc4122();
    QString text(36, Qt::Uninitialized);
    QChar* out = text.data();
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *out++ = u'-';
        const auto byte = static_cast<unsigned char>(bytes[i]);
        *out++ = QChar(digits[byte >> 4]);
        *out++ = QChar(digits[byte & 0xf]);
    }
    return text;
}

QList<TodoLine> todoLines(const TodoList& list, bool usesTranslation)
{
    // The open tasks in stored order; the completed ones latest first, equal instants in stored
    // order, sorted on their instants once read.
    QList<const TodoTask*> open, done;
    // Each pair is a completion instant in milliseconds and an index into `done`. The comparison
    // looks at the instant alone, so the stable sort is what keeps ties in stored order: instants
    // 50, 90, 50 at indexes 0, 1, 2 come out as indexes 1, 0, 2.
    QList<std::pair<qint64, qsizetype>> completions;
    for (const TodoTask& task : list.tasks) {
        if (task.completedAt) {
            completions.append({task.completedAt->toMSecsSinceEpoch(), done.size()});
            done.append(&task);
        } else {
            open.append(&task);
        }
    }
    std::stable_sort(completions.begin(), completions.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const auto identity = [&](const TodoTask& task, bool isOpen) {
        const QString text = todoIdentity(task.id);
        if (usesTranslation)
            return text;
        return (isOpen ? QStringLiteral("o-") : QStringLiteral("d-")) + text;
    };

    QList<TodoLine> lines;
    lines.reserve(open.size() + done.size() + 2);
    // A list without any task gets neither this line nor the header, so its result is empty.
    if (open.isEmpty() && !done.isEmpty())
        lines.append({TodoLineKind::AllDone, {}, std::nullopt, 0, QStringLiteral("all-done")});
    for (qsizetype i = 0; i < open.size(); ++i)
        lines.append({TodoLineKind::Task, *open[i], i, 0, identity(*open[i], true)});
    if (!done.isEmpty()) {
        lines.append({TodoLineKind::DoneHeader, {}, std::nullopt, done.size(), QStringLiteral("done-header")});
        for (const auto& [instant, index] : std::as_const(completions))
            lines.append({TodoLineKind::Task, *done[index], std::nullopt, 0, identity(*done[index], false)});
    }
    return lines;
}

// The model

TodoLinesModel::TodoLinesModel(QObject* parent) : QAbstractListModel(parent) {}

int TodoLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant TodoLinesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TodoLine& line = m_lines[index.row()];
    const bool isTask = line.kind == TodoLineKind::Task;
    switch (role) {
    case Qt::DisplayRole:
    case LineIdRole:
        return line.id;
    case KindRole:
        return QVariant::fromValue(line.kind);
    case TaskIdRole:
        // Built from the task, since `line.id` may carry the "o-" or "d-" prefix.
        return isTask ? todoIdentity(line.task.id) : QString();
    case PositionRole:
        return line.position ? int(*line.position) : -1;
    case DoneCountRole:
        return int(line.doneCount);
    case TitleRole:
        return line.task.title;
    case NoteRole:
        return line.task.note;
    case IsImportantRole:
        return line.task.isImportant;
    case IsCompletedRole:
        return line.task.isCompleted();
    case IsCheckedRole:
        return isChecked(line, m_pending);
    case DueRole:
        return line.task.due ? line.task.due->text() : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> TodoLinesModel::roleNames() const
{
    return {{LineIdRole, "lineId"},       {KindRole, "kind"},       {TaskIdRole, "taskId"},
            {PositionRole, "position"},   {DoneCountRole, "doneCount"}, {TitleRole, "title"},
            {NoteRole, "note"},           {IsImportantRole, "isImportant"},
            {IsCompletedRole, "isCompleted"}, {IsCheckedRole, "isChecked"}, {DueRole, "due"}};
}

bool TodoLinesModel::isChecked(const TodoLine& line, const QSet<QUuid>& pending) const
{
    return line.kind == TodoLineKind::Task && (line.task.isCompleted() || pending.contains(line.task.id));
}

qsizetype TodoLinesModel::indexOf(const QString& id) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].id == id)
            return i;
    }
    return -1;
}

namespace {

// The positions (in `values`) of one longest strictly increasing run of values, not necessarily
// contiguous: the lines that can stay where they are while the others move around them.
QList<bool> longestIncreasing(const QList<qsizetype>& values)
{
    // For the values 2, 0, 1, 3, the 0 replaces the 2 as the best run of length 1, then 1 and 3
    // extend it. Following `previous` back from position 3 marks positions 3, 2 and 1, so only the
    // line with value 2 has to move.
    QList<qsizetype> tails; // tails[l]: position of the smallest last value of a run of length l + 1
    QList<qsizetype> previous(values.size(), -1);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](qsizetype position, qsizetype value) { return values[position] < value; });
        const qsizetype length = at - tails.begin();
        if (length > 0)
            previous[i] = tails[length - 1];
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    QList<bool> kept(values.size(), false);
    for (qsizetype i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous[i])
        kept[i] = true;
    return kept;
}

} // namespace

void TodoLinesModel::update(QList<TodoLine> next, QSet<QUuid> pendingCompletions)
{
    // The ids in `next` must be distinct: a repeated one would overwrite the earlier index, and
    // the row arithmetic below would no longer hold.
    QHash<QString, qsizetype> nextIndex;
    nextIndex.reserve(next.size());
    for (qsizetype i = 0; i < next.size(); ++i)
        nextIndex.insert(next[i].id, i);

    // Lines that go, in runs from the end.
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
        if (nextIndex.contains(m_lines[i].id))
            continue;
        // The inner loop brings `i` down to the first row of the run, so rows 2 to 4 leave in one
        // removal. Going from the end keeps the indexes of the rows still to be checked valid.
        const qsizetype last = i;
        while (i > 0 && !nextIndex.contains(m_lines[i - 1].id))
            --i;
        beginRemoveRows({}, int(i), int(last));
        m_lines.remove(i, last - i + 1);
        endRemoveRows();
    }

    // The lines that stay in their relative order; every other line is placed just after the line
    // that precedes it in the new order, in that order, which leaves each placed prefix in order.
    QList<qsizetype> order(m_lines.size());
    // Each remaining line has an entry in `nextIndex` by now, so the lookup does not fall back to
    // 0.
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        order[i] = nextIndex.value(m_lines[i].id);
    const QList<bool> keptAt = longestIncreasing(order);
    QList<bool> isKept(next.size(), false);
    for (qsizetype i = 0; i < order.size(); ++i)
        isKept[order[i]] = keptAt[i];

    QSet<QString> present;
    if (std::count(isKept.begin(), isKept.end(), false) > 0) {
        present.reserve(m_lines.size());
        for (const TodoLine& line : std::as_const(m_lines))
            present.insert(line.id);
    }
    for (qsizetype j = 0; j < next.size(); ++j) {
        if (isKept[j])
            continue;
        // Looked up afresh at each step, because earlier moves and insertions have shifted the
        // rows.
        const qsizetype after = j == 0 ? 0 : indexOf(next[j - 1].id) + 1;
        if (present.contains(next[j].id)) {
            const qsizetype from = indexOf(next[j].id);
            // beginMoveRows refuses a destination that is the row itself or the place just after
            // it, as nothing would move.
            if (from == after || from + 1 == after)
                continue;
            beginMoveRows({}, int(from), int(from), {}, int(after));
            // beginMoveRows counts the destination before the line is taken out, while QList::move
            // wants the final index. From row 1 to destination 4 the line ends at 3; from row 3 to
            // destination 1 it ends at 1.
            m_lines.move(from, from < after ? after - 1 : after);
            endMoveRows();
            continue;
        }
        // A run of new lines goes in at once.
        qsizetype end = j;
        while (end + 1 < next.size() && !isKept[end + 1] && !present.contains(next[end + 1].id))
            ++end;
        beginInsertRows({}, int(after), int(after + end - j));
        // Room is made once and filled before endInsertRows, since views may read the new rows as
        // soon as that call signals them.
        m_lines.insert(after, end - j + 1, TodoLine{});
        for (qsizetype k = j; k <= end; ++k)
            m_lines[after + k - j] = next[k];
        endInsertRows();
        j = end;
    }

    // The lines that stayed take their new content.
    std::swap(m_pending, pendingCompletions);
    const QSet<QUuid>& previousPending = pendingCompletions;
    for (qsizetype i = 0; i < next.size(); ++i) {
        const bool changed = !(m_lines[i] == next[i])
                             || isChecked(m_lines[i], previousPending) != isChecked(next[i], m_pending);
        if (!changed)
            continue;
        qsizetype last = i;
        // Written only after the comparison, which needs the old content. Changed neighbours join
        // the same range, so they share one signal.
        m_lines[i] = next[i];
        while (last + 1 < next.size()
               && (!(m_lines[last + 1] == next[last + 1])
                   || isChecked(m_lines[last + 1], previousPending) != isChecked(next[last + 1], m_pending))) {
            ++last;
            m_lines[last] = next[last];
        }
        emit dataChanged(index(int(i)), index(int(last)));
        i = last;
    }
}

} // namespace zarn
