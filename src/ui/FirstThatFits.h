#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// Shows the first of its child items whose implicit width fits its own width, or the last when none
// fits, and hides the others: the header that drops its title before its badge, a row of texts
// that falls back to shorter ones. Only the width is tested. Its implicit size is the first
// child's implicit width and the shown child's implicit height.
//     FirstThatFits { width: 120
//         Row { Text { text: "Moniteur" } … }   // preferred
//         Row { … } }                           // last resort
class FirstThatFits : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The position of the child shown among the children; -1 without children.
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
public:
    explicit FirstThatFits(QQuickItem* parent = nullptr);

    int current() const { return m_current; }

    // The index of the first of `widths` that is at most `available` (with a hair of tolerance for
    // rounding); the last when none is; -1 when there are none.
    static int choose(const QList<double>& widths, double available);

signals:
    void currentChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

private:
    void update();

    int m_current = -1;
    bool m_updating = false;
};

} // namespace zarn
