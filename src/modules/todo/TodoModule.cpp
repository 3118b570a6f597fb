#include "modules/todo/TodoModule.h"

#include "modules/todo/TodoStore.h"
#include "platform/HapticFeedback.h"

#include <QCoreApplication>

namespace zarn {

// The sidebar's lists

int TodoListsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lists.size());
}

QVariant TodoListsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TodoList& list = m_lists[index.row()];
    switch (role) {
    case ListIdRole:
        return todoIdentity(list.id);
    case NameRole:
    case Qt::DisplayRole:
        return list.name;
    case OpenCountRole:
        // Counted on each read, so there is no stored total to keep in step with the tasks.
        return int(std::count_if(list.tasks.begin(), list.tasks.end(),
                                 [](const TodoTask& task) { return !task.isCompleted(); }));
    case TaskCountRole:
        return int(list.tasks.size());
    case IsSelectedRole:
        return list.id == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> TodoListsModel::roleNames() const
{
    return {{ListIdRole, "listId"},
            {NameRole, "name"},
            {OpenCountRole, "openCount"},
            {TaskCountRole, "taskCount"},
            {IsSelectedRole, "isSelected"}};
}

void TodoListsModel::update(const TodoDocument& document, const QUuid& selected)
{
    // Compares identifiers in order, with both lengths. A list added, removed or moved therefore
    // leads to a reset; a new name or a changed task does not.
    const bool sameRows = std::equal(m_lists.begin(), m_lists.end(), document.lists.begin(), document.lists.end(),
                                     [](const TodoList& a, const TodoList& b) { return a.id == b.id; });
    if (!sameRows) {
        beginResetModel();
        m_lists = document.lists;
        m_selected = selected;
        endResetModel();
        return;
    }
    if (m_lists == document.lists && m_selected == selected)
        return;
    m_lists = document.lists;
    m_selected = selected;
    // Without rows there is no valid first or last index to report.
    if (!m_lists.isEmpty())
        emit dataChanged(index(0), index(int(m_lists.size()) - 1));
}

// The module

namespace {

// The first `count` open tasks as task lines, for the card's rows.
QList<TodoLine> firstOpen(const TodoList& list, qsizetype count)
{
    QList<TodoLine> lines;
    const QList<TodoTask> open = list.openTasks();
    // A list with fewer open tasks than `count` gives just those it has. The ids need no "o-"
    // prefix, since completed tasks have no line here and completing one simply removes its line.
    for (qsizetype i = 0; i < std::min(count, open.size()); ++i)
        lines.append(TodoLine{.kind = TodoLineKind::Task, .task = open[i], .position = i, .id = todoIdentity(open[i].id)});
    return lines;
}

} // namespace

// Ownership of the store passes from the unique_ptr to the QObject parent set in the body, so
// `store` must not be null. The clock is kept by reference and has to outlive the module.
TodoModule::TodoModule(std::unique_ptr<TodoStore> store, Clock& clock, QObject* parent)
    : ZarnModule(parent),
      m_descriptor{
          .id = QStringLiteral("todo"),
          .title = QCoreApplication::translate("Modules", "À faire"),
          .subtitle = QCoreApplication::translate("Modules", "Vos listes de tâches"),
          .symbolName = QStringLiteral("checklist.checked"),
          .shade = ModuleShade::Light,
          .isExpandable = true,
          .placement = ModulePlacement::Card,
          .tile = TileSize::Small,
          .preferredHeight = 168,
          .isDefaultOnHome = false,
      },
      m_store(*store.release()),
      m_clock(clock)
{
    // The store lives exactly as long as its module.
    m_store.setParent(this);
    connect(&m_store, &TodoStore::documentChanged, this, &TodoModule::refresh);
    connect(&m_store, &TodoStore::pendingCompletionsChanged, this, &TodoModule::refresh);
    connect(&m_store, &TodoStore::lastUndoChanged, this, &TodoModule::undoChanged);
    // Fills the models and the card's values before anything can read them.
    refresh();
}

TodoModule::~TodoModule() = default;

QUrl TodoModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Todo/TodoCard.qml"));
}

QUrl TodoModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Todo/TodoPage.qml"));
}

void TodoModule::refresh()
{
    const TodoList list = m_store.selectedList();
    const QSet<QUuid>& pending = m_store.pendingCompletions();
    const TodoCardSummary large = TodoCardSummary::make(list, pending, TodoCardFace::Large);
    const TodoCardSummary small = TodoCardSummary::make(list, pending, TodoCardFace::Small);
    // The models are updated ahead of the early return below, because a change in a row, such as a
    // new title, can leave the summary and the badges equal.
    m_cardRows.update(firstOpen(list, 3), pending);
    m_firstRow.update(firstOpen(list, 1), pending);
    m_lists.update(m_store.document(), list.id);
    const QString largeBadge = large.badge.value_or(QString());
    const QString smallBadge = small.badge.value_or(QString());
    // True only without any task; a list whose tasks are all completed is not empty.
    const bool isEmpty = list.tasks.isEmpty();
    if (large == m_summary && largeBadge == m_largeBadge && smallBadge == m_smallBadge && isEmpty == m_isListEmpty)
        return;
    m_summary = large;
    m_largeBadge = largeBadge;
    m_smallBadge = smallBadge;
    m_isListEmpty = isEmpty;
    emit cardChanged();
}

QString TodoModule::undoID() const
{
    const auto& undo = m_store.lastUndo();
    return undo ? todoIdentity(undo->id) : QString();
}

QString TodoModule::undoMessage() const
{
    const auto& undo = m_store.lastUndo();
    return undo ? TodoStore::undoMessage(*undo) : QString();
}

QString TodoModule::selectedListID() const
{
    return todoIdentity(m_store.selectedList().id);
}

// `haptics` is read on each call, so it can be set after construction; while it is null the silent
// one takes its place.
void TodoModule::toggle(const QUuid& taskID)
{
    (haptics ? *haptics : SilentHapticFeedback::shared()).perform(HapticFeedback::Pattern::Alignment);
    m_store.toggleTask(taskID);
}

TodoDueTag TodoModule::dueTag(const QUuid& taskID, const QDateTime& now) const
{
    const auto task = m_store.task(taskID);
    // A task that is gone and a task without a due day both give the default tag.
    if (!task || !task->due)
        return {};
    return TodoDueTag::make(*task->due, now, m_store.calendar(), locale());
}

QVariantMap TodoModule::listInfo(const QUuid& listID) const
{
    for (const TodoList& list : m_store.document().lists) {
        if (list.id == listID)
            return {{QStringLiteral("name"), list.name}, {QStringLiteral("taskCount"), int(list.tasks.size())}};
    }
    return {};
}

TodoPageController* TodoModule::makePage(QObject* parent)
{
    // The wrapper reads `panelEditing` when it is called, so a page made before the application
    // fills it still reaches the right function. It captures the module, which must therefore
    // outlive the page controller. The haptics, by contrast, are chosen once, as the page is made.
    PanelEditingAction editing{[this](bool on, PanelEditingHold hold) { panelEditing(on, hold); }};
    auto* page = new TodoPageController(
        TodoPageController::Dependencies{m_store, m_clock, haptics ? *haptics : SilentHapticFeedback::shared(),
                                         std::move(editing), locale},
        {}, parent);
    return page;
}

} // namespace zarn
