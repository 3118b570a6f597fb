/*
 * Keeps at most one child visible, picked by width. Children coming or going, changes of their
 * implicit size and changes of the item's own width all lead to update(), which measures the
 * children, has choose() pick an index and applies it. Nothing is picked before the component is
 * complete.
 */
#include "ui/FirstThatFits.h"

namespace zarn {

FirstThatFits::FirstThatFits(QQuickItem* parent) : QQuickItem(parent) {}

int FirstThatFits::choose(const QList<double>& widths, double available)
{
    for (qsizetype i = 0; i < widths.size(); ++i) {
        if (widths[i] <= available + 0.01)
            return int(i);
    }
    // For widths 200 and 150 with 120 available this gives 1; for an empty list, 0 - 1 = -1.
    return int(widths.size()) - 1;
}

void FirstThatFits::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemChildAddedChange) {
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &FirstThatFits::update);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &FirstThatFits::update);
        update();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        update();
    }
    QQuickItem::itemChange(change, data);
}

void FirstThatFits::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        update();
}

void FirstThatFits::componentComplete()
{
    QQuickItem::componentComplete();
    update();
}

void FirstThatFits::update()
{
    // Polishing or hiding children can change implicit sizes and call back here; the flag drops
    // such nested calls.
    if (m_updating || !isComponentComplete())
        return;
    m_updating = true;
    const QList<QQuickItem*> children = childItems();
    QList<double> widths;
    widths.reserve(children.size());
    for (QQuickItem* child : children) {
        // A hidden layout still measures its content once it is polished.
        child->ensurePolished();
        widths.append(child->implicitWidth());
    }
    const int chosen = choose(widths, width());
    for (qsizetype i = 0; i < children.size(); ++i)
        children[i]->setVisible(i == chosen);
    setImplicitWidth(widths.isEmpty() ? 0 : widths.first());
    setImplicitHeight(chosen >= 0 ? children[chosen]->implicitHeight() : 0);
    m_updating = false;
    // The flag is already cleared, so a handler that changes the width gets a full new pass.
    if (chosen != m_current) {
        m_current = chosen;
        emit currentChanged();
    }
}

} // namespace zarn
