/*
 * Shows the to-do store to QML as plain maps, read afresh from the store's document at each call
 * of lists(). The module owns the store and passes its documentChanged on as listsChanged, the
 * signal that makes bindings on the property read it again.
 */
#include "modules/standins/TodoModule.h"

#include "modules/todo/TodoStore.h"

namespace zarn::standins {

TodoModule::TodoModule(std::unique_ptr<TodoStore> store, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("todo"), QT_TRANSLATE_NOOP("Modules", "À faire"),
                                 QT_TRANSLATE_NOOP("Modules", "Vos listes de tâches"),
                                 QStringLiteral("checklist.checked"), ModulePlacement::Card, TileSize::Small, 168,
                                 false),
                        parent),
      m_store(own(std::move(store)))
{
    connect(&m_store, &TodoStore::documentChanged, this, &TodoModule::listsChanged);
}

QUrl TodoModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Standins/TodoStandInCard.qml"));
}

QUrl TodoModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Standins/TodoStandInPage.qml"));
}

QVariantList TodoModule::lists() const
{
    const TodoDocument& document = m_store.document();
    QVariantList result;
    // A list with no open task still gets its map, with an empty "openTasks". If the selected ID
    // matches none of the lists, "isSelected" is false in every map.
    for (const TodoList& list : document.lists) {
        QStringList open;
        for (const TodoTask& task : list.openTasks())
            open.append(task.title);
        result.append(QVariantMap{
            {QStringLiteral("name"), list.name},
            {QStringLiteral("isSelected"), document.selectedListID == list.id},
            {QStringLiteral("openTasks"), open},
        });
    }
    return result;
}

} // namespace zarn::standins
