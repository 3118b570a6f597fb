#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The base of every item that paints itself with QPainter. Qt Quick's software renderer keeps a
// painted item twice: in the pixmap it paints and in the texture made from that pixmap, which the
// first painting separates from it. There this item is painted into one image that becomes its
// texture; a renderer with a graphics API keeps the painted item's own texture. With the software
// renderer, an item that is not visible keeps no painting either (Qt Quick updates the nodes of
// hidden items as it does those of shown ones): it paints again when shown.
class PaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using QQuickPaintedItem::QQuickPaintedItem;

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
};

} // namespace zarn
