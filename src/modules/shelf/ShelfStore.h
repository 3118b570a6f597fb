#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace zarn {

class Defaults;

// One file or folder parked on the shelf: a reference, never a copy.
struct ShelfItem {
    QUuid id;                   // new whenever an entry is built, also at launch
    QUrl url;                   // standardized file URL
    QString name;               // the last path component
    QDateTime droppedAt;
    std::optional<qint64> size; // none for a folder, or when it can't be read

    bool operator==(const ShelfItem&) const = default;

    // Builds an entry, reading the file's size.
    static ShelfItem make(const QUrl& url, const QDateTime& droppedAt);
    // "Dossier" without a size, else the byte count in decimal units ("Zéro octet" for none).
    QString sizeLabel() const;
};

// The shelf: at most 24 files and folders, newest first, kept under "shelf.items" and written at
// every change. Main thread; only the test for vanished files runs elsewhere.
class ShelfStore : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kLimit = 24;
    static const QString kKey;
    // Where an unreadable stored list is copied before anything is written over it.
    static const QString kUnreadableKey;
    // 2001-01-01T00:00:00Z, the epoch of the stored drop moments, in seconds after 1970's.
    static constexpr qint64 kEpoch2001 = 978'307'200;

    explicit ShelfStore(Defaults& defaults, QObject* parent = nullptr);

    const QList<ShelfItem>& items() const { return m_items; }

    // Puts the local files on the shelf, the last given first, all with one drop moment; a file
    // already there moves to the front. Anything but a local file (a web address) is left out.
    // Answers the number of URLs given.
    int add(const QList<QUrl>& urls, const QDateTime& droppedAt);
    void remove(const QUuid& id);
    void clear();
    // Removes the entries whose file is gone, tested off the main thread; writes only when one
    // is. `done` runs on the main thread when it has finished.
    void pruneMissing(std::function<void()> done = {});

    // The stored form: [{"path": "...", "droppedAt": <seconds since 2001>}], "/" written "\/".
    static QByteArray encode(const QList<ShelfItem>& items);
    struct Persisted {
        QString path;
        double droppedAt = 0;
    };
    static std::optional<QList<Persisted>> decode(const QByteArray& bytes);

signals:
    void itemsChanged();

private:
    void setItems(QList<ShelfItem> items);
    void save();
    void load();

    Defaults& m_defaults;
    QList<ShelfItem> m_items;
};

} // namespace zarn
