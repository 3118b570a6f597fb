#pragma once

#include "modules/shelf/ShelfStore.h"
#include "platform/Clock.h"
#include "registry/ZarnModule.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace zarn {

// The shelf's entries for the views, newest first. A change that keeps the same entries in the
// same order is reported as data changes.
class ShelfItemsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shelf module owns its rows")
public:
    enum Role { ItemIdRole = Qt::UserRole + 1, UrlRole, NameRole, SizeLabelRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void update(const QList<ShelfItem>& items);

private:
    QList<ShelfItem> m_items;
};

// The shelf module ("Dépôt"): the card that takes dropped files and shows the newest as icons,
// and the page that lists them all. Each time the panel is shown, vanished files leave.
class ShelfModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    // The newest entry's name; "" on an empty shelf.
    Q_PROPERTY(QString newestName READ newestName NOTIFY itemsChanged)
    // "1 fichier", "3 fichiers".
    Q_PROPERTY(QString countText READ countText NOTIFY itemsChanged)
    Q_PROPERTY(zarn::ShelfItemsModel* items READ items CONSTANT)
public:
    ShelfModule(ShelfStore& store, Clock& clock, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;
    void activate() override;

    ShelfStore& store() const { return m_store; }
    // Opens a file in its application or a folder in the file manager; shows a file selected in
    // the file manager. The application fills both; empty: nothing happens.
    std::function<void(const QUrl&)> openUrl;
    std::function<void(const QUrl&)> revealFile;

    int count() const { return int(m_store.items().size()); }
    QString newestName() const;
    QString countText() const;
    ShelfItemsModel* items() { return &m_items; }

    // "1 fichier", "2 fichiers": the footer's count.
    static QString filesText(qsizetype count);

    // A drop on the card or the page: the URLs as text/uri-list or a list of URLs.
    Q_INVOKABLE int drop(const QList<QUrl>& urls);
    Q_INVOKABLE void remove(const QString& itemId);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void open(const QUrl& url) const;
    Q_INVOKABLE void reveal(const QUrl& url) const;
    // Whether a drag offers at least one local file, which the drop targets take.
    Q_INVOKABLE static bool offersFiles(const QList<QUrl>& urls);
    // How many of `count` entries the chip row shows: at most `limit` chips of `chipSize`, `spacing`
    // apart, and fewer when they and the "+N" of the rest (`overflowWidth` wide) would not fit in
    // `width`.
    Q_INVOKABLE static int chipsShown(int count, int limit, double chipSize, double spacing, double width,
                                      double overflowWidth);

signals:
    void itemsChanged();

private:
    ModuleDescriptor m_descriptor;
    ShelfStore& m_store;
    Clock& m_clock;
    ShelfItemsModel m_items;
};

} // namespace zarn
