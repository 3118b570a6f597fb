#pragma once

// Looking at a view under test: items by name, whether an item is really on show, the shown items
// of a name, and where to click one.
#include "support/AppDriving.h"

#include <QPoint>
#include <QQuickItem>
#include <QQuickWindow>

namespace zarn::test {

// Whether the item and every item above it are visible and not fully transparent.
inline bool isShown(const QQuickItem* item)
{
    for (const QQuickItem* up = item; up; up = up->parentItem()) {
        if (!up->isVisible() || up->opacity() == 0)
            return false;
    }
    return item != nullptr;
}

// The first item of the tree under `item` (itself included) with this name, shown or not.
inline QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Every item of the tree under `item` (itself included) with this name, in tree order.
inline QList<QQuickItem*> findAll(QQuickItem* item, const QString& name)
{
    QList<QQuickItem*> found;
    if (!item)
        return found;
    if (item->objectName() == name)
        found << item;
    for (QQuickItem* child : item->childItems())
        found << findAll(child, name);
    return found;
}

// The window's shown items with this name, in tree order.
inline QList<QQuickItem*> shownItems(QQuickWindow& window, const char* name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : itemsOf(window)) {
        if (item->objectName() == QLatin1String(name) && isShown(item))
            found.append(item);
    }
    return found;
}

inline QQuickItem* shownItem(QQuickWindow& window, const char* name)
{
    const QList<QQuickItem*> found = shownItems(window, name);
    return found.isEmpty() ? nullptr : found.first();
}

// The `text` of the first shown item with this name; "<hidden>" when none is shown.
inline QString shownText(QQuickWindow& window, const char* name)
{
    QQuickItem* item = shownItem(window, name);
    return item ? item->property("text").toString() : QStringLiteral("<hidden>");
}

// The item's centre in its window, where QTest clicks.
inline QPoint centreInWindow(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace zarn::test
