#pragma once

#include "modules/standins/PlaceholderModule.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zarn {
class TodoStore;
}

namespace zarn::standins {

// The to-do module over the real to-do store, with stand-in views until the to-do views exist:
// they show the lists and their open tasks and offer no editing.
class TodoModule final : public PlaceholderModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // One map per list in the user's order: "name" (text), "isSelected" (flag) and "openTasks"
    // (the titles of its open tasks, in order).
    Q_PROPERTY(QVariantList lists READ lists NOTIFY listsChanged)
public:
    explicit TodoModule(std::unique_ptr<TodoStore> store, QObject* parent = nullptr);

    QUrl cardView() const override;
    QUrl pageView() const override;

    TodoStore& store() const { return m_store; }
    QVariantList lists() const;

signals:
    void listsChanged();

private:
    TodoStore& m_store;
};

} // namespace zarn::standins
