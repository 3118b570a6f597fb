/*
 * Runs the to-do page: which field has focus, which editor is open, which task is selected, and
 * the menu, confirmation and drag in progress. Input from the view changes this state through
 * setters that signal real changes, or goes to the store, whose signals rebuild the lines. Focus
 * is the central path: setFocus leads to onFocusChanged, which holds or releases the panel and
 * commits the editors that focus has left. Typed text lives in drafts until a commit, so an action
 * that opens another editor or switches list commits first.
 */
#include "modules/todo/TodoPageController.h"

#include "modules/todo/TodoStore.h"
#include "platform/HapticFeedback.h"

#include <algorithm>

namespace zarn {

namespace {

QString idText(const std::optional<QUuid>& id) { return id ? todoIdentity(*id) : QString(); }

// Stores before signalling, so slots read the new value. An equal value gives no signal, which
// stops a text field and its draft from notifying each other without end.
template<typename T, typename Signal>
void assign(TodoPageController* owner, T& field, const T& value, Signal changed)
{
    if (field == value)
        return;
    field = value;
    emit(owner->*changed)();
}

} // namespace

// Focus targets

std::optional<TodoFocus> TodoFocus::make(TodoFocusKind kind, const QUuid& id)
{
    switch (kind) {
    case TodoFocusKind::None:
        return std::nullopt;
    case TodoFocusKind::Title:
    case TodoFocusKind::Note:
    case TodoFocusKind::ListName:
        return TodoFocus{kind, id};
    case TodoFocusKind::Composer:
    case TodoFocusKind::NewList:
    case TodoFocusKind::Rows:
        break;
    }
    // These kinds stand for a single place each, so the id is dropped; otherwise two composer
    // targets made with different ids would compare unequal.
    return TodoFocus{kind, {}};
}

// Title and note of one task give the same result, which lets focus pass between them without
// ending the edit. The composer and the rows edit nothing that exists yet, so they give none.
std::optional<TodoEdited> TodoEdited::of(const OptionalFocus& focus)
{
    if (!focus)
        return std::nullopt;
    switch (focus->kind) {
    case TodoFocusKind::Title:
    case TodoFocusKind::Note:
        return TodoEdited{Kind::Task, focus->id};
    case TodoFocusKind::ListName:
        return TodoEdited{Kind::List, focus->id};
    case TodoFocusKind::NewList:
        return TodoEdited{Kind::NewList, {}};
    case TodoFocusKind::None:
    case TodoFocusKind::Composer:
    case TodoFocusKind::Rows:
        break;
    }
    return std::nullopt;
}

// Puts the menu 4 below its anchor, or 4 above when it would pass the page's bottom. With a menu
// height of 80 and a page height of 200, an anchor from 130 to 150 would need 154 + 80 = 234, so
// the menu goes to 130 - 4 - 80 = 46. Both coordinates stay at 0 or more, even on a page smaller
// than the menu. Deleting is offered from two lists up, and the height follows from that.
TodoMenuPlacement TodoMenuPlacement::place(const QRectF& anchor, const QSizeF& page, qsizetype listCount)
{
    TodoMenuPlacement placement;
    placement.canDelete = listCount >= 2;
    placement.height = placement.canDelete ? kTallHeight : kShortHeight;
    double y = anchor.bottom() + 4;
    if (page.height() < y + placement.height)
        y = std::max(0.0, anchor.top() - 4 - placement.height);
    const double x = std::max(0.0, std::min(anchor.left() - 6, page.width() - kWidth));
    placement.origin = {x, y};
    return placement;
}

// The controller

TodoPageController::TodoPageController(Dependencies dependencies, const TodoPageInspection& inspection,
                                       QObject* parent)
    : QObject(parent),
      m_deps(std::move(dependencies)),
      m_editingID(inspection.editing),
      m_selectedID(inspection.selected),
      m_renamingListID(inspection.renamingListID),
      m_isAddingList(inspection.isAddingList),
      m_menuListID(inspection.menuListID),
      m_confirmingListID(inspection.confirmingListID)
{
    // An editor that is open from the start takes its drafts from the store here, as beginEditing
    // and beginRenaming do for later ones.
    if (m_editingID) {
        if (const auto task = m_deps.store.task(*m_editingID)) {
            m_titleDraft = task->title;
            m_noteDraft = task->note;
        }
    }
    if (m_renamingListID) {
        if (const auto list = listNamed(*m_renamingListID))
            m_listNameDraft = list->name;
    }
    connect(&m_deps.store, &TodoStore::documentChanged, this, &TodoPageController::refreshLines);
    connect(&m_deps.store, &TodoStore::pendingCompletionsChanged, this, &TodoPageController::refreshLines);
    // The confirmation shows only while its list exists.
    connect(&m_deps.store, &TodoStore::documentChanged, this, &TodoPageController::confirmingListIDChanged);
    refreshLines();
}

TodoPageController::~TodoPageController() = default;

QString TodoPageController::focusIDText() const
{
    return m_focus && !m_focus->id.isNull() ? todoIdentity(m_focus->id) : QString();
}
QString TodoPageController::editingIDText() const { return idText(m_editingID); }
QString TodoPageController::selectedIDText() const { return idText(m_selectedID); }
QString TodoPageController::renamingListIDText() const { return idText(m_renamingListID); }
QString TodoPageController::menuListIDText() const { return idText(m_menuListID); }
QString TodoPageController::confirmingListIDText() const { return idText(m_confirmingListID); }
QString TodoPageController::scrollTargetText() const { return idText(m_scrollTarget); }

// The stored id can outlast its list, so the document is asked each time.
bool TodoPageController::isConfirming() const
{
    return m_confirmingListID && listNamed(*m_confirmingListID).has_value();
}

void TodoPageController::setTitleDraft(const QString& text)
{
    assign(this, m_titleDraft, text, &TodoPageController::titleDraftChanged);
}
void TodoPageController::setNoteDraft(const QString& text)
{
    assign(this, m_noteDraft, text, &TodoPageController::noteDraftChanged);
}
void TodoPageController::setListNameDraft(const QString& text)
{
    assign(this, m_listNameDraft, text, &TodoPageController::listNameDraftChanged);
}
void TodoPageController::setNewListDraft(const QString& text)
{
    assign(this, m_newListDraft, text, &TodoPageController::newListDraftChanged);
}
void TodoPageController::setEditingID(const std::optional<QUuid>& id)
{
    assign(this, m_editingID, id, &TodoPageController::editingIDChanged);
}
void TodoPageController::setSelectedID(const std::optional<QUuid>& id)
{
    assign(this, m_selectedID, id, &TodoPageController::selectedIDChanged);
}
void TodoPageController::setRenamingListID(const std::optional<QUuid>& id)
{
    assign(this, m_renamingListID, id, &TodoPageController::renamingListIDChanged);
}
void TodoPageController::setMenuListID(const std::optional<QUuid>& id)
{
    assign(this, m_menuListID, id, &TodoPageController::menuListIDChanged);
}
void TodoPageController::setConfirmingListID(const std::optional<QUuid>& id)
{
    assign(this, m_confirmingListID, id, &TodoPageController::confirmingListIDChanged);
}
void TodoPageController::setScrollTarget(const std::optional<QUuid>& id)
{
    assign(this, m_scrollTarget, id, &TodoPageController::scrollTargetChanged);
}
void TodoPageController::setAddingList(bool adding)
{
    assign(this, m_isAddingList, adding, &TodoPageController::isAddingListChanged);
}

// Changing the mode changes the id of each task line, so the rebuild removes those lines and
// inserts them again, while the "done-header" line keeps its row.
void TodoPageController::setUsesTranslation(bool uses)
{
    if (m_usesTranslation == uses)
        return;
    m_usesTranslation = uses;
    emit usesTranslationChanged();
    refreshLines();
}

void TodoPageController::refreshLines()
{
    m_lines.update(todoLines(m_deps.store.selectedList(), m_usesTranslation), m_deps.store.pendingCompletions());
}

// Returns a copy, which stays usable when the store changes afterwards.
std::optional<TodoList> TodoPageController::listNamed(const QUuid& id) const
{
    for (const TodoList& list : m_deps.store.document().lists) {
        if (list.id == id)
            return list;
    }
    return std::nullopt;
}

void TodoPageController::hold() { m_deps.panelEditing(true, PanelEditingHold::WhileFocused); }
void TodoPageController::release() { m_deps.panelEditing(false, PanelEditingHold::WhileFocused); }

void TodoPageController::later(Duration delay, std::function<void()> fn)
{
    // Steps that have run are dropped here, so the list does not grow with each focus change.
    m_later.remove_if([](const Scheduled& step) { return !step.isPending(); });
    m_later.push_back(m_deps.clock.schedule(delay, std::move(fn)));
}

// Focus

void TodoPageController::setFocus(const OptionalFocus& focus)
{
    if (m_focus == focus)
        return;
    // `m_focus` has its new value before the signal and the commits, so code they reach sees the
    // current focus, and a repeated request for the same target stops at the check above.
    const OptionalFocus old = std::exchange(m_focus, focus);
    emit focusChanged();
    onFocusChanged(old, focus);
}

void TodoPageController::fieldFocused(TodoFocusKind kind, const QUuid& id)
{
    if (const auto field = TodoFocus::make(kind, id))
        setFocus(field);
}

void TodoPageController::fieldUnfocused(TodoFocusKind kind, const QUuid& id)
{
    const auto field = TodoFocus::make(kind, id);
    if (!field)
        return;
    // The field that takes over may report itself after this one: wait for the turn to end.
    later(Duration::zero(), [this, field] {
        if (m_focus == field)
            setFocus(std::nullopt);
    });
}

void TodoPageController::focusLater(const TodoFocus& target)
{
    later(Duration::zero(), [this, target] { setFocus(target); });
}

void TodoPageController::focusLater(TodoFocusKind kind, const QUuid& id)
{
    if (const auto target = TodoFocus::make(kind, id))
        focusLater(*target);
}

// Says whether an open editor ends as focus goes from `old` to `next`. It stays open while `next`
// belongs to it, and also when `old` belonged to another editor. So if focus leaves a task's title
// just after a list was put up for renaming, the rename survives until its own field gets focus.
// Leaving the rows or the composer for an unrelated place does commit.
bool TodoPageController::shouldCommit(const TodoEdited& edited, const OptionalFocus& next, const OptionalFocus& old)
{
    const auto before = TodoEdited::of(old);
    return TodoEdited::of(next) != edited && (before == edited || !before);
}

void TodoPageController::onFocusChanged(const OptionalFocus& old, const OptionalFocus& next)
{
    // The panel is held at once but released after a delay, and only if no field has taken focus
    // in between.
    if (!next) {
        later(kReleaseDelay, [this] {
            if (!m_focus)
                release();
        });
    } else {
        hold();
    }
    if (m_editingID && shouldCommit({TodoEdited::Kind::Task, *m_editingID}, next, old))
        commitEditing();
    if (m_renamingListID && shouldCommit({TodoEdited::Kind::List, *m_renamingListID}, next, old))
        commitRename();
    if (m_isAddingList && shouldCommit({TodoEdited::Kind::NewList, {}}, next, old))
        commitNewList(false);
    // The selection belongs to the focused rows: focus on a text field, or on nothing, clears it.
    if (!next || next->kind != TodoFocusKind::Rows)
        setSelectedID(std::nullopt);
}

// Editors

void TodoPageController::commitEditing()
{
    if (!m_editingID)
        return;
    // Copied because the calls below need the id while the store's signals may run other code of
    // the page. With no editor open the method does nothing, so a commit followed by a blur writes
    // once.
    const QUuid id = *m_editingID;
    // The store keeps the old title when the new one is empty once its lines are joined.
    m_deps.store.renameTask(id, m_titleDraft);
    m_deps.store.setNote(id, m_noteDraft.trimmed());
    setEditingID(std::nullopt);
}

void TodoPageController::commitRename()
{
    if (!m_renamingListID)
        return;
    const QUuid id = *m_renamingListID;
    m_deps.store.renameList(id, m_listNameDraft);
    setRenamingListID(std::nullopt);
}

void TodoPageController::commitNewList(bool refocus)
{
    if (!m_isAddingList)
        return;
    // The name is saved and the editor closed before the store is asked, so a focus change
    // arriving meanwhile finds nothing left to commit. Focus goes to the composer only when a list
    // was really added.
    const QString name = m_newListDraft;
    setAddingList(false);
    setNewListDraft(QString());
    const auto added = m_deps.store.addList(name);
    if (added && refocus)
        setFocus(TodoFocus::composer());
}

void TodoPageController::commitAll()
{
    commitEditing();
    commitRename();
    commitNewList(false);
}

void TodoPageController::commitEditingThenBlur()
{
    // Commits first; the focus change that follows then finds no open editor.
    commitEditing();
    setFocus(std::nullopt);
}

void TodoPageController::commitRenameThenBlur()
{
    commitRename();
    setFocus(std::nullopt);
}

// Tasks

void TodoPageController::selectTask(const QUuid& id)
{
    closeListMenu();
    // Called directly, since setFocus returns early when the rows already have focus and would not
    // hold the panel.
    hold();
    setSelectedID(id);
    setFocus(TodoFocus::rows());
}

void TodoPageController::beginEditing(const QUuid& id)
{
    // A row being dragged, or any other during a drag, cannot open its editor.
    if (m_drag.draggedID())
        return;
    const auto task = m_deps.store.task(id);
    if (!task)
        return;
    closeListMenu();
    // Has to come before the drafts are replaced, because commitEditing writes whatever they
    // contain to the previously edited task.
    if (m_editingID && *m_editingID != id)
        commitEditing();
    hold();
    setTitleDraft(task->title);
    setNoteDraft(task->note);
    setSelectedID(std::nullopt);
    // Set after the drafts, so an editor that opens on this signal finds its text ready.
    setEditingID(id);
    setScrollTarget(id);
}

void TodoPageController::toggleTask(const QUuid& id)
{
    m_deps.haptics.perform(HapticFeedback::Pattern::Alignment);
    m_deps.store.toggleTask(id);
}

void TodoPageController::toggleStar(const QUuid& id) { m_deps.store.toggleImportant(id); }

void TodoPageController::deleteTask(const QUuid& id)
{
    // The editor closes without a commit, as its task is about to go.
    if (m_editingID == id)
        setEditingID(std::nullopt);
    m_deps.store.deleteTask(id);
}

void TodoPageController::setDue(const QUuid& id, TodoQuickDue choice)
{
    // The store supplies both the current time and the calendar, so a relative choice is resolved
    // against the same clock as the rest of its data.
    m_deps.store.setDue(id, todoQuickDue::day(choice, m_deps.store.now(), m_deps.store.calendar()));
}

void TodoPageController::setDueChoice(const QUuid& id, const QString& choice)
{
    // A text that names no known choice is ignored and leaves the due day as it is.
    if (const auto parsed = todoQuickDue::fromIdentifier(choice))
        setDue(id, *parsed);
}

bool TodoPageController::submitComposer(const QString& text)
{
    const QList<QUuid> added = m_deps.store.addTasks(text);
    // One text can add several tasks; the page scrolls to the last. False means that none was
    // added.
    if (added.isEmpty())
        return false;
    setScrollTarget(added.last());
    setFocus(TodoFocus::composer());
    return true;
}

void TodoPageController::clearSelection()
{
    closeListMenu();
    setSelectedID(std::nullopt);
    setFocus(std::nullopt);
}

// Clearing the target matters: setting the same id again would otherwise be no change, and no
// signal would ask for the scroll.
void TodoPageController::scrolledToTarget() { setScrollTarget(std::nullopt); }

// Lists

void TodoPageController::selectList(const QUuid& id)
{
    closeListMenu();
    if (m_deps.store.selectedList().id == id)
        return;
    // Open edits are written while their list is still selected; then the selection is dropped, as
    // it refers to a task of the list being left.
    commitAll();
    setSelectedID(std::nullopt);
    m_deps.store.selectList(id);
}

void TodoPageController::beginNewList()
{
    hold();
    closeListMenu();
    // The draft is emptied before the field appears, so text from an earlier attempt does not
    // show.
    setNewListDraft(QString());
    setAddingList(true);
}

void TodoPageController::clearCompleted(const QUuid& listID) { m_deps.store.clearCompleted(listID); }
void TodoPageController::undo() { m_deps.store.undo(); }
void TodoPageController::expireUndo(const QUuid& undoID) { m_deps.store.dismissUndo(undoID); }

// The list menu and the delete confirmation

void TodoPageController::toggleListMenu(const QUuid& id)
{
    // Asking again for the list whose menu is open closes it; another id moves the menu there.
    setMenuListID(m_menuListID == id ? std::nullopt : std::optional<QUuid>(id));
}

void TodoPageController::closeListMenu() { setMenuListID(std::nullopt); }

QRectF TodoPageController::listMenuRect(const QRectF& anchor, const QSizeF& page) const
{
    // An empty rectangle results when no menu is open, when its list is gone, or when the anchor
    // has neither width nor height.
    if (!m_menuListID || !listNamed(*m_menuListID) || anchor.isNull())
        return {};
    const auto placement = TodoMenuPlacement::place(anchor, page, m_deps.store.document().lists.size());
    return {placement.origin, QSizeF(TodoMenuPlacement::kWidth, placement.height)};
}

void TodoPageController::beginRenaming(const QUuid& id)
{
    hold();
    setMenuListID(std::nullopt);
    // If another list is being renamed, its draft is written here, before the same draft takes
    // this list's name.
    commitAll();
    setSelectedID(std::nullopt);
    const auto list = listNamed(id);
    setListNameDraft(list ? list->name : QString());
    setRenamingListID(id);
}

void TodoPageController::askDeleteList(const QUuid& id)
{
    setMenuListID(std::nullopt);
    commitAll();
    setSelectedID(std::nullopt);
    hold();
    // Focus on the rows gives the keyboard to the page while it asks. It comes after commitAll, so
    // no editor is left open beneath the question.
    setFocus(TodoFocus::rows());
    setConfirmingListID(id);
}

void TodoPageController::dismissConfirmation()
{
    setConfirmingListID(std::nullopt);
    // Gives back the focus that askDeleteList took. With a task selected the rows keep it, because
    // the keys still act on that task.
    if (m_focus == TodoFocus::rows() && !m_selectedID)
        setFocus(std::nullopt);
}

void TodoPageController::confirmDeleteList(const QUuid& id)
{
    dismissConfirmation();
    m_deps.store.deleteList(id);
}

// The panel and the page

void TodoPageController::revealChanged(bool isRevealed)
{
    // Only hiding needs work: whatever floats over the page closes and the drafts are written, so
    // a panel shown again starts without them.
    if (isRevealed)
        return;
    setMenuListID(std::nullopt);
    setConfirmingListID(std::nullopt);
    commitAll();
    setSelectedID(std::nullopt);
}

void TodoPageController::disappeared()
{
    // Released at once, without the delay of a focus change, because the page is going away.
    if (m_focus)
        release();
    commitAll();
    setSelectedID(std::nullopt);
    m_deps.store.dismissUndo();
}

// Keyboard

std::optional<TodoKey> TodoPageController::keyOf(int qtKey, const QString& text)
{
    switch (qtKey) {
    case Qt::Key_Up:
        return TodoKey::Up;
    case Qt::Key_Down:
        return TodoKey::Down;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return TodoKey::Delete;
    case Qt::Key_Space:
        return TodoKey::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TodoKey::Return;
    case Qt::Key_Escape:
        return TodoKey::Escape;
    default:
        break;
    }
    // Some key events carry the delete control character as text under another key code.
    if (text == QStringView(u"\u007f"))
        return TodoKey::Delete;
    return std::nullopt;
}

QList<QUuid> TodoPageController::keyboardOrder() const
{
    // Open tasks come before completed ones, as in the column, so an index here follows the
    // arrows' way through both groups.
    const TodoList list = m_deps.store.selectedList();
    QList<QUuid> order;
    for (const TodoTask& task : list.openTasks())
        order.append(task.id);
    for (const TodoTask& task : list.completedTasks())
        order.append(task.id);
    return order;
}

bool TodoPageController::handleKey(int qtKey, const QString& text)
{
    const auto key = keyOf(qtKey, text);
    return key && handleKey(*key);
}

// Handles a key in layers: a confirmation takes each key, then Escape closes the menu or, without
// one, clears the selection, and the rest acts on the selected task. The result tells whether the
// key was used.
bool TodoPageController::handleKey(TodoKey key)
{
    if (m_confirmingListID) {
        // A copy is needed: confirmDeleteList takes a reference and dismisses the confirmation
        // first, which empties the optional this id comes from.
        const QUuid list = *m_confirmingListID;
        if (key == TodoKey::Return)
            confirmDeleteList(list);
        else if (key == TodoKey::Escape)
            dismissConfirmation();
        return true;
    }
    if (key == TodoKey::Escape) {
        if (m_menuListID)
            closeListMenu();
        else
            clearSelection();
        return true;
    }

    const QList<QUuid> order = keyboardOrder();
    // Also -1 when the selected task is no longer in the selected list; the arrows then start
    // again at the first row.
    const qsizetype i = m_selectedID ? order.indexOf(*m_selectedID) : -1;
    const auto select = [&](qsizetype position) {
        setSelectedID(order[position]);
        setScrollTarget(order[position]);
    };
    if (i < 0) {
        if ((key == TodoKey::Up || key == TodoKey::Down) && !order.isEmpty()) {
            select(0);
            return true;
        }
        return false;
    }
    switch (key) {
    case TodoKey::Up:
        // The ends do not wrap: Up on the first row and Down on the last select the same row
        // again.
        select(std::max<qsizetype>(0, i - 1));
        return true;
    case TodoKey::Down:
        select(std::min(order.size() - 1, i + 1));
        return true;
    case TodoKey::Delete: {
        // Chosen before the deletion, from the order as it was. With A, B, C, deleting B selects
        // C, deleting C selects B, and deleting the sole task leaves no selection.
        std::optional<QUuid> neighbour;
        if (i + 1 < order.size())
            neighbour = order[i + 1];
        else if (i > 0)
            neighbour = order[i - 1];
        deleteTask(order[i]);
        setSelectedID(neighbour);
        return true;
    }
    case TodoKey::Space:
        toggleTask(order[i]);
        return true;
    case TodoKey::Return:
        // beginEditing also clears the selection, so the next keys belong to the editor.
        if (m_deps.store.task(order[i]))
            beginEditing(order[i]);
        return true;
    case TodoKey::Escape:
        break;
    }
    return false;
}

bool TodoPageController::handleUndoKey(int qtKey, int modifiers)
{
    // Without anything to undo the key is reported as unused, so it can go on to another handler.
    // Qt maps ControlModifier to the Command key on macOS.
    if (qtKey != Qt::Key_Z || !(modifiers & Qt::ControlModifier) || !m_deps.store.lastUndo())
        return false;
    m_deps.store.undo();
    return true;
}

// Drag reordering

void TodoPageController::beginDrag(const QUuid& taskID, const QList<TodoTask>& openTasks)
{
    // The two lists run in parallel: the height at an index belongs to the task at that index. A
    // task with a note has a taller row.
    QList<QUuid> order;
    QList<double> heights;
    order.reserve(openTasks.size());
    heights.reserve(openTasks.size());
    for (const TodoTask& task : openTasks) {
        order.append(task.id);
        heights.append(task.note.isEmpty() ? TodoDragSession::kRowHeight : TodoDragSession::kRowWithNoteHeight);
    }
    m_drag.begin(taskID, order, heights);
}

void TodoPageController::dragChanged(const QUuid& taskID, double translation)
{
    // The first movement starts the drag, taking the open tasks as they are then; later movements
    // keep that order even if the store changes.
    if (!m_drag.draggedID()) {
        setSelectedID(std::nullopt);
        closeListMenu();
        beginDrag(taskID, m_deps.store.selectedList().openTasks());
    }
    // Movement reported for any task other than the dragged one is ignored.
    if (m_drag.draggedID() != taskID)
        return;
    m_drag.setTranslation(translation);
    m_drag.setTarget(TodoDragSession::targetIndex(m_drag.origin(), m_drag.heights(), translation));
}

void TodoPageController::dragEnded()
{
    const auto move = m_drag.pendingMove();
    if (!move)
        return;
    // The move comes before the reset, because commitMove reads the order kept in `m_drag`.
    // Without a pending move nothing is reset here; a drag still open is cancelled when the
    // gesture flag falls.
    commitMove(move->first, move->second);
    m_drag.reset();
}

// The slot counts places in the order the drag began with. Tasks completed, deleted or added since
// then would shift it, so the task goes just after the nearest task that preceded the slot in that
// order and is still open now.
void TodoPageController::commitMove(const QUuid& taskID, qsizetype slot)
{
    const auto place = TodoStore::locateTask(taskID, m_deps.store.document());
    // A task deleted or completed during the drag has no place among the open ones, so the move is
    // dropped.
    if (!place)
        return;
    const TodoList& list = m_deps.store.document().lists[place->first];
    if (list.tasks[place->second].isCompleted())
        return;

    QList<QUuid> open;
    for (const TodoTask& task : list.openTasks()) {
        if (task.id != taskID)
            open.append(task.id);
    }
    QList<QUuid> wanted = m_drag.order();
    wanted.removeAll(taskID);
    slot = std::clamp<qsizetype>(slot, 0, wanted.size());
    qsizetype index = 0;
    // Suppose A is dragged to slot 2 in the order A, B, C, D and C is completed meanwhile. Without
    // A the order is B, C, D and the open tasks are B, D. C is not found, B is found at 0, so A
    // goes to index 1, between B and D. When no earlier task is left, the index stays 0.
    for (qsizetype before = slot - 1; before >= 0; --before) {
        if (const qsizetype found = open.indexOf(wanted[before]); found >= 0) {
            index = found + 1;
            break;
        }
    }
    m_deps.store.moveTask(taskID, index);
}

void TodoPageController::cancelDrag() { m_drag.reset(); }

void TodoPageController::setGestureActive(bool active)
{
    if (m_isGestureActive == active)
        return;
    m_isGestureActive = active;
    emit isGestureActiveChanged();
    if (active)
        return;
    // The gesture's end handler may come after the flag falls: look once the turn is over.
    later(Duration::zero(), [this] {
        // A drag that ended normally has been reset by then; one still marked as dragged lost its
        // end event, and its row must go back.
        if (m_drag.draggedID())
            cancelDrag();
    });
}

// Row looks

TodoDueTag TodoPageController::dueTag(const QUuid& taskID, const QDateTime& now) const
{
    const auto task = m_deps.store.task(taskID);
    if (!task || !task->due)
        return {};
    return TodoDueTag::make(*task->due, now, m_deps.store.calendar(), m_deps.locale());
}

bool TodoPageController::isDueChoiceOn(const QUuid& taskID, const QString& choice, const QDateTime& now) const
{
    const auto task = m_deps.store.task(taskID);
    const auto parsed = todoQuickDue::fromIdentifier(choice);
    // False for a missing task as well as for an unknown choice, so a menu entry is then simply
    // not marked.
    return task && parsed && todoDueChoices::isOn(*parsed, task->due, now, m_deps.store.calendar());
}

bool TodoPageController::showsCustomDueTag(const QUuid& taskID, const QDateTime& now) const
{
    const auto task = m_deps.store.task(taskID);
    return task && todoDueChoices::showsCustomTag(task->due, now, m_deps.store.calendar());
}

QString TodoPageController::dueChoiceTitle(const QString& choice) const
{
    const auto parsed = todoQuickDue::fromIdentifier(choice);
    return parsed ? todoDueChoices::title(*parsed) : QString();
}

QString TodoPageController::doneCaption() const
{
    // Upper case follows the interface locale's rules, not fixed ones: "Terminées" becomes
    // "TERMINÉES" in French.
    return m_deps.locale().toUpper(tr("Terminées"));
}

} // namespace zarn
