#pragma once

#include "modules/todo/TodoDragSession.h"
#include "modules/todo/TodoDueTag.h"
#include "modules/todo/TodoLines.h"
#include "panel/PanelTypes.h"
#include "platform/Clock.h"

#include <QLocale>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <list>
#include <optional>

namespace zarn {

class HapticFeedback;
class TodoStore;

namespace TodoFocusKindNS {
Q_NAMESPACE
QML_NAMED_ELEMENT(TodoFocusKind)
// Which field of the page has the keyboard. `Rows` is the hidden catcher of the task rows' keys.
enum class TodoFocusKind { None, Composer, Title, Note, ListName, NewList, Rows };
Q_ENUM_NS(TodoFocusKind)
} // namespace TodoFocusKindNS
using TodoFocusKindNS::TodoFocusKind;

// A focus target of the page: the kind, with the task of a title or note field and the list of a
// name field. Never of kind None: no focus is an absent TodoFocus.
struct TodoFocus {
    TodoFocusKind kind = TodoFocusKind::Composer;
    QUuid id;

    static TodoFocus composer() { return {TodoFocusKind::Composer, {}}; }
    static TodoFocus title(const QUuid& task) { return {TodoFocusKind::Title, task}; }
    static TodoFocus note(const QUuid& task) { return {TodoFocusKind::Note, task}; }
    static TodoFocus listName(const QUuid& list) { return {TodoFocusKind::ListName, list}; }
    static TodoFocus newList() { return {TodoFocusKind::NewList, {}}; }
    static TodoFocus rows() { return {TodoFocusKind::Rows, {}}; }
    // Kind None gives no focus; a payload the kind does not take is dropped.
    static std::optional<TodoFocus> make(TodoFocusKind kind, const QUuid& id = {});
    bool operator==(const TodoFocus&) const = default;
};
using OptionalFocus = std::optional<TodoFocus>;

// What an open editor edits: a task, a list's name, or the list being added.
struct TodoEdited {
    enum class Kind { Task, List, NewList };
    Kind kind = Kind::Task;
    QUuid id;

    // The editor a focus lies in: a task's title and note give the task; the composer, the rows
    // and no focus give none.
    static std::optional<TodoEdited> of(const OptionalFocus& focus);
    bool operator==(const TodoEdited&) const = default;
};

// The page's editing state when it opens; the module opens it empty.
struct TodoPageInspection {
    std::optional<QUuid> editing;
    std::optional<QUuid> selected;
    std::optional<QUuid> menuListID;
    std::optional<QUuid> confirmingListID;
    std::optional<QUuid> renamingListID;
    bool isAddingList = false;
};

// The keys the rows' catcher listens to.
enum class TodoKey { Up, Down, Delete, Space, Return, Escape };

// Where a list's options menu goes in the page, the anchor being its row's menu button.
struct TodoMenuPlacement {
    static constexpr double kWidth = 150;
    static constexpr double kShortHeight = 34; // rename only
    static constexpr double kTallHeight = 59;  // rename and delete

    QPointF origin; // top-left corner, in the page's coordinates (y down)
    double height = kShortHeight;
    bool canDelete = false;

    // Below the anchor by 4 points, else above it by 4 but never above the page; its left edge 6
    // points left of the anchor's, kept within the page. With one list the menu cannot delete.
    static TodoMenuPlacement place(const QRectF& anchor, const QSizeF& page, qsizetype listCount);
    bool operator==(const TodoMenuPlacement&) const = default;
};

// The state of the to-do page and everything it does, without its views: the focus and the three
// editors it commits, the selection and its keys, the task lines, the drag reordering, the list
// menu and the delete confirmation. Every change of lists and tasks goes through the store. One per
// page, main thread only.
//
// The controller is the one source of the focus. The fields report gaining the keyboard through
// `fieldFocused` and losing it through `fieldUnfocused`; a focus the controller sets itself is
// compared against, so its echo from the field is no change.
class TodoPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the to-do module creates the page controller")
    // The field with the keyboard (None when no field has it) and its task or list identifier text.
    Q_PROPERTY(TodoFocusKind focusKind READ focusKind NOTIFY focusChanged)
    Q_PROPERTY(QString focusID READ focusIDText NOTIFY focusChanged)
    // Identifier texts, "" when none: the task under edit, the selected task, the list being renamed,
    // the list whose menu is open, the list whose deletion waits for confirmation, the task row to
    // scroll to (the view scrolls, then calls `scrolledToTarget`).
    Q_PROPERTY(QString editingID READ editingIDText NOTIFY editingIDChanged)
    Q_PROPERTY(QString selectedID READ selectedIDText NOTIFY selectedIDChanged)
    Q_PROPERTY(QString renamingListID READ renamingListIDText NOTIFY renamingListIDChanged)
    Q_PROPERTY(QString menuListID READ menuListIDText NOTIFY menuListIDChanged)
    Q_PROPERTY(QString confirmingListID READ confirmingListIDText NOTIFY confirmingListIDChanged)
    Q_PROPERTY(QString scrollTarget READ scrollTargetText NOTIFY scrollTargetChanged)
    // True while the confirmation names a list that still exists: the confirmation layer shows.
    Q_PROPERTY(bool isConfirming READ isConfirming NOTIFY confirmingListIDChanged)
    // The drafts of the open editors, bound to their fields.
    Q_PROPERTY(QString titleDraft READ titleDraft WRITE setTitleDraft NOTIFY titleDraftChanged)
    Q_PROPERTY(QString noteDraft READ noteDraft WRITE setNoteDraft NOTIFY noteDraftChanged)
    Q_PROPERTY(QString listNameDraft READ listNameDraft WRITE setListNameDraft NOTIFY listNameDraftChanged)
    Q_PROPERTY(QString newListDraft READ newListDraft WRITE setNewListDraft NOTIFY newListDraftChanged)
    // The new-list field is open.
    Q_PROPERTY(bool isAddingList READ isAddingList NOTIFY isAddingListChanged)
    // A row's drag gesture runs; the view sets it from the gesture.
    Q_PROPERTY(bool isGestureActive READ isGestureActive WRITE setGestureActive NOTIFY isGestureActiveChanged)
    // False under reduced motion: a completed task's line is then replaced instead of moved.
    Q_PROPERTY(bool usesTranslation READ usesTranslation WRITE setUsesTranslation NOTIFY usesTranslationChanged)
    Q_PROPERTY(zarn::TodoLinesModel* lines READ lines CONSTANT)
    Q_PROPERTY(zarn::TodoDragSession* drag READ drag CONSTANT)
public:
    // From the moment the focus goes to no field until the panel's editing hold is let go, unless a
    // field took the focus meanwhile.
    static constexpr Duration kReleaseDelay = 60ms;

    struct Dependencies {
        TodoStore& store;
        Clock& clock;
        HapticFeedback& haptics;
        // The panel's editing hold: true keeps the panel open with the keyboard while a field is used.
        PanelEditingAction panelEditing;
        // The interface locale that dates are written in.
        std::function<QLocale()> locale = [] { return QLocale(); };
    };
    explicit TodoPageController(Dependencies dependencies, const TodoPageInspection& inspection = {},
                                QObject* parent = nullptr);
    ~TodoPageController() override;

    // State

    const OptionalFocus& focus() const { return m_focus; }
    TodoFocusKind focusKind() const { return m_focus ? m_focus->kind : TodoFocusKind::None; }
    QString focusIDText() const;
    const std::optional<QUuid>& editingID() const { return m_editingID; }
    const std::optional<QUuid>& selectedID() const { return m_selectedID; }
    const std::optional<QUuid>& renamingListID() const { return m_renamingListID; }
    const std::optional<QUuid>& menuListID() const { return m_menuListID; }
    const std::optional<QUuid>& confirmingListID() const { return m_confirmingListID; }
    const std::optional<QUuid>& scrollTarget() const { return m_scrollTarget; }
    QString editingIDText() const;
    QString selectedIDText() const;
    QString renamingListIDText() const;
    QString menuListIDText() const;
    QString confirmingListIDText() const;
    QString scrollTargetText() const;
    bool isConfirming() const;
    QString titleDraft() const { return m_titleDraft; }
    QString noteDraft() const { return m_noteDraft; }
    QString listNameDraft() const { return m_listNameDraft; }
    QString newListDraft() const { return m_newListDraft; }
    void setTitleDraft(const QString& text);
    void setNoteDraft(const QString& text);
    void setListNameDraft(const QString& text);
    void setNewListDraft(const QString& text);
    bool isAddingList() const { return m_isAddingList; }
    bool isGestureActive() const { return m_isGestureActive; }
    bool usesTranslation() const { return m_usesTranslation; }
    void setUsesTranslation(bool uses);
    TodoLinesModel* lines() { return &m_lines; }
    TodoDragSession* drag() { return &m_drag; }

    // Focus

    // Moves the focus and runs the change's rules: the editing hold, the commits, the selection.
    void setFocus(const OptionalFocus& focus);
    // A field took the keyboard; no change when the focus is already there.
    Q_INVOKABLE void fieldFocused(zarn::TodoFocusKind kind, const QUuid& id = {});
    // A field lost the keyboard: on the next turn, when no other field took it meanwhile, the focus
    // goes to none.
    Q_INVOKABLE void fieldUnfocused(zarn::TodoFocusKind kind, const QUuid& id = {});
    // Escape in a field: no field keeps the keyboard.
    Q_INVOKABLE void clearFocus() { setFocus(std::nullopt); }
    // Sets the focus on the next turn, once the field that asks for it is on screen.
    void focusLater(const TodoFocus& target);
    Q_INVOKABLE void focusLater(zarn::TodoFocusKind kind, const QUuid& id = {});
    // Whether a change of focus from `old` to `next` closes the editor of `edited`: the new focus
    // lies outside it, and the old one inside it or in no editor.
    static bool shouldCommit(const TodoEdited& edited, const OptionalFocus& next, const OptionalFocus& old);

    // Editors

    Q_INVOKABLE void commitEditing();
    Q_INVOKABLE void commitRename();
    Q_INVOKABLE void commitNewList(bool refocus);
    // The task editor, the list name and the new list, the last without taking the focus.
    void commitAll();
    // Return in a task's fields, a list's name field: commit, then no field keeps the keyboard.
    Q_INVOKABLE void commitEditingThenBlur();
    Q_INVOKABLE void commitRenameThenBlur();

    // Tasks

    Q_INVOKABLE void selectTask(const QUuid& id);
    Q_INVOKABLE void beginEditing(const QUuid& id);
    Q_INVOKABLE void toggleTask(const QUuid& id);
    Q_INVOKABLE void toggleStar(const QUuid& id);
    Q_INVOKABLE void deleteTask(const QUuid& id);
    void setDue(const QUuid& id, TodoQuickDue choice);
    // `choice`: "today", "tomorrow", "nextWeek" or "none"; another text changes nothing.
    Q_INVOKABLE void setDueChoice(const QUuid& id, const QString& choice);
    // Adds one task per non-empty line to the shown list; false when nothing was added.
    Q_INVOKABLE bool submitComposer(const QString& text);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void scrolledToTarget();

    // Lists

    Q_INVOKABLE void selectList(const QUuid& id);
    Q_INVOKABLE void beginNewList();
    Q_INVOKABLE void clearCompleted(const QUuid& listID);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void expireUndo(const QUuid& undoID);

    // The list menu and the delete confirmation

    Q_INVOKABLE void toggleListMenu(const QUuid& id);
    Q_INVOKABLE void closeListMenu();
    // The open menu's rectangle for its anchor in a page of this size; empty while no menu of an
    // existing list is open.
    Q_INVOKABLE QRectF listMenuRect(const QRectF& anchor, const QSizeF& page) const;
    Q_INVOKABLE void beginRenaming(const QUuid& id);
    Q_INVOKABLE void askDeleteList(const QUuid& id);
    Q_INVOKABLE void dismissConfirmation();
    Q_INVOKABLE void confirmDeleteList(const QUuid& id);

    // The panel and the page

    Q_INVOKABLE void revealChanged(bool isRevealed);
    Q_INVOKABLE void disappeared();

    // Keyboard

    // The key of a key press the catcher listens to, or none: Backspace, Delete and the character
    // U+007F are the delete keys, Enter is Return.
    static std::optional<TodoKey> keyOf(int qtKey, const QString& text);
    bool handleKey(TodoKey key);
    // A key press of the rows' catcher; true when it was handled.
    Q_INVOKABLE bool handleKey(int qtKey, const QString& text);
    // Z with Control (and any other modifiers) undoes the store's last change when there is one.
    Q_INVOKABLE bool handleUndoKey(int qtKey, int modifiers);
    // The open tasks of the shown list, then its completed tasks, latest first.
    QList<QUuid> keyboardOrder() const;

    // Drag reordering

    // A row's drag gesture moved: starts the drag on its first change, then follows the translation.
    Q_INVOKABLE void dragChanged(const QUuid& taskID, double translation);
    // The gesture ended: the dragged task goes to its slot among the open tasks of the moment.
    Q_INVOKABLE void dragEnded();
    void cancelDrag();
    void setGestureActive(bool active);

    // Row looks

    // The due tag of the task seen from `now`; a task without due day gives an empty text.
    Q_INVOKABLE zarn::TodoDueTag dueTag(const QUuid& taskID, const QDateTime& now) const;
    // Whether a quick due chip is on for the task, and whether its editor shows the custom tag.
    Q_INVOKABLE bool isDueChoiceOn(const QUuid& taskID, const QString& choice, const QDateTime& now) const;
    Q_INVOKABLE bool showsCustomDueTag(const QUuid& taskID, const QDateTime& now) const;
    Q_INVOKABLE QString dueChoiceTitle(const QString& choice) const;
    // The caption of the completed tasks, "TERMINÉES", upper-cased as the interface locale does it.
    Q_INVOKABLE QString doneCaption() const;

signals:
    void focusChanged();
    void editingIDChanged();
    void selectedIDChanged();
    void renamingListIDChanged();
    void menuListIDChanged();
    void confirmingListIDChanged();
    void scrollTargetChanged();
    void titleDraftChanged();
    void noteDraftChanged();
    void listNameDraftChanged();
    void newListDraftChanged();
    void isAddingListChanged();
    void isGestureActiveChanged();
    void usesTranslationChanged();

private:
    void onFocusChanged(const OptionalFocus& old, const OptionalFocus& next);
    void hold();
    void release();
    // Runs fn on the next turn (or after `delay`), unless the controller is gone by then.
    void later(Duration delay, std::function<void()> fn);
    void refreshLines();
    void beginDrag(const QUuid& taskID, const QList<TodoTask>& openTasks);
    void commitMove(const QUuid& taskID, qsizetype slot);
    std::optional<TodoList> listNamed(const QUuid& id) const;

    void setEditingID(const std::optional<QUuid>& id);
    void setSelectedID(const std::optional<QUuid>& id);
    void setRenamingListID(const std::optional<QUuid>& id);
    void setMenuListID(const std::optional<QUuid>& id);
    void setConfirmingListID(const std::optional<QUuid>& id);
    void setScrollTarget(const std::optional<QUuid>& id);
    void setAddingList(bool adding);

    Dependencies m_deps;
    TodoLinesModel m_lines;
    TodoDragSession m_drag;

    OptionalFocus m_focus;
    std::optional<QUuid> m_editingID;
    QString m_titleDraft;
    QString m_noteDraft;
    std::optional<QUuid> m_selectedID;
    std::optional<QUuid> m_renamingListID;
    QString m_listNameDraft;
    bool m_isAddingList = false;
    QString m_newListDraft;
    std::optional<QUuid> m_menuListID;
    std::optional<QUuid> m_confirmingListID;
    std::optional<QUuid> m_scrollTarget;
    bool m_isGestureActive = false;
    bool m_usesTranslation = true;
    // The deferred steps still to come; dropped with the controller.
    std::list<Scheduled> m_later;
};

} // namespace zarn

Q_DECLARE_METATYPE(zarn::TodoFocus)
