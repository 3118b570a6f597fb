#pragma once

#include "modules/todo/TodoCardSummary.h"
#include "modules/todo/TodoDueTag.h"
#include "modules/todo/TodoLines.h"
#include "modules/todo/TodoPageController.h"
#include "modules/todo/TodoStore.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zarn {

class Clock;
class HapticFeedback;
class TodoStore;

// The lists of the document for the sidebar, in document order. A change that keeps the same
// lists in the same order is reported as data changes, so the rows (and their hover) stay.
class TodoListsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the to-do module owns its lists")
public:
    enum Role {
        ListIdRole = Qt::UserRole + 1,
        NameRole,
        OpenCountRole, // tasks without a completion date
        TaskCountRole, // all tasks, completed ones included
        IsSelectedRole,
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void update(const TodoDocument& document, const QUuid& selected);

private:
    QList<TodoList> m_lists;
    QUuid m_selected;
};

// The to-do module: the home card over the selected list and the full page of lists and tasks,
// both drawn from the one store it owns. The store needs no start or stop with the panel.
class TodoModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The card: the selected list's name, its open tasks' count and whether any is done.
    Q_PROPERTY(QString listName READ listName NOTIFY cardChanged)
    Q_PROPERTY(int openCount READ openCount NOTIFY cardChanged)
    Q_PROPERTY(bool someDone READ someDone NOTIFY cardChanged)
    // The badges beside the card's title: "+N" past three rows on the large face, the count on the
    // small face; "" when none.
    Q_PROPERTY(QString largeBadge READ largeBadge NOTIFY cardChanged)
    Q_PROPERTY(QString smallBadge READ smallBadge NOTIFY cardChanged)
    // The first three open tasks (large face) and the first one (small face), moved by identity.
    Q_PROPERTY(zarn::TodoLinesModel* cardRows READ cardRows CONSTANT)
    Q_PROPERTY(zarn::TodoLinesModel* firstRow READ firstRow CONSTANT)
    // The sidebar's lists.
    Q_PROPERTY(zarn::TodoListsModel* lists READ lists CONSTANT)
    // The pending undo's identifier text ("" when none) and its toast text.
    Q_PROPERTY(QString undoID READ undoID NOTIFY undoChanged)
    Q_PROPERTY(QString undoMessage READ undoMessage NOTIFY undoChanged)
    // The selected list's identifier text.
    Q_PROPERTY(QString selectedListID READ selectedListID NOTIFY cardChanged)
    // The selected list has no task at all, open or completed.
    Q_PROPERTY(bool isListEmpty READ isListEmpty NOTIFY cardChanged)
    // The store, for its loading, saving and kept-copy state.
    Q_PROPERTY(zarn::TodoStore* store READ storeObject CONSTANT)
public:
    TodoModule(std::unique_ptr<TodoStore> store, Clock& clock, QObject* parent = nullptr);
    ~TodoModule() override;

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;

    TodoStore& store() const { return m_store; }
    TodoStore* storeObject() const { return &m_store; }
    // The panel's editing hold, for the page's text fields; the application fills it.
    PanelEditingAction panelEditing;
    // The tick of a check-off; silent unless set.
    HapticFeedback* haptics = nullptr;
    // The interface locale that due days are written in.
    std::function<QLocale()> locale = [] { return QLocale(); };

    QString listName() const { return m_summary.title; }
    int openCount() const { return int(m_summary.openCount); }
    bool someDone() const { return m_summary.someDone; }
    QString largeBadge() const { return m_largeBadge; }
    QString smallBadge() const { return m_smallBadge; }
    TodoLinesModel* cardRows() { return &m_cardRows; }
    TodoLinesModel* firstRow() { return &m_firstRow; }
    TodoListsModel* lists() { return &m_lists; }
    QString undoID() const;
    QString undoMessage() const;
    QString selectedListID() const;
    bool isListEmpty() const { return m_isListEmpty; }

    // A check box of the card: the tick, then the store's toggle.
    Q_INVOKABLE void toggle(const QUuid& taskID);
    // The due tag of a task seen from `now`.
    Q_INVOKABLE zarn::TodoDueTag dueTag(const QUuid& taskID, const QDateTime& now) const;
    // The name and the number of tasks (completed ones included) of a list; empty for none.
    Q_INVOKABLE QVariantMap listInfo(const QUuid& listID) const;
    // A new page controller for a page that opens, owned by `parent` (the page's view).
    Q_INVOKABLE zarn::TodoPageController* makePage(QObject* parent);

signals:
    void cardChanged();
    void undoChanged();

private:
    void refresh();

    ModuleDescriptor m_descriptor;
    TodoStore& m_store;
    Clock& m_clock;
    TodoCardSummary m_summary;
    QString m_largeBadge;
    QString m_smallBadge;
    bool m_isListEmpty = true;
    TodoLinesModel m_cardRows;
    TodoLinesModel m_firstRow;
    TodoListsModel m_lists;
};

} // namespace zarn
