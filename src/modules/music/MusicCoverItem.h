#pragma once

#include "ui/PaintedItem.h"

#include <QImage>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// Paints a decoded cover scaled to fill the item, cut to its bounds, keeping its proportions.
class MusicCoverItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(MusicCover)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
public:
    explicit MusicCoverItem(QQuickItem* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    bool hasImage() const { return !m_image.isNull(); }
    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};

} // namespace zarn
