#pragma once

#include "ui/PaintedItem.h"

#include <QImage>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace zarn {

// Draws the icon-cache icon of an application or file path, stretched to the item.
class IconImage : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The application's or file's path; nothing is drawn for an empty path.
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    // 1 draws the icon's own colours, 0 greys it.
    Q_PROPERTY(double saturation READ saturation WRITE setSaturation NOTIFY saturationChanged)
public:
    explicit IconImage(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString path() const { return m_path; }
    void setPath(const QString& path);
    double saturation() const { return m_saturation; }
    void setSaturation(double saturation);

signals:
    void pathChanged();
    void saturationChanged();

private:
    QString m_path;
    double m_saturation = 1;
};

// A file's icon, shown at once from the cache or as the generic placeholder, then replaced by the
// file's own icon once it is read in the background. Stretched to the item; no size of its own.
class FileIcon : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
public:
    explicit FileIcon(QQuickItem* parent = nullptr);
    ~FileIcon() override;
    void paint(QPainter* painter) override;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);
    // What the item draws now.
    QImage shownImage() const;

signals:
    void urlChanged();
    // The file's own icon (or the placeholder for an unreadable file) has arrived.
    void loaded();

private:
    void load();
    QUrl m_url;
    std::optional<std::pair<QString, QImage>> m_loaded;
    std::shared_ptr<int> m_generation = std::make_shared<int>(0);
};

// Desaturates an image: 1 keeps it, 0 makes it grey.
QImage withSaturation(const QImage& image, double saturation);

} // namespace zarn
