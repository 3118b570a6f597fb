/*
 * Keeps the shelf's entries in memory and mirrors them as JSON in the Defaults. Each change works
 * on a copy of the list, passes it to setItems(), which signals only a real difference, then calls
 * save(). Construction runs the reverse path: load() decodes the stored paths and moments and
 * builds the entries anew. Only the path and the drop moment are stored; id, name and size are
 * derived again. The check for vanished files works on a copied list of paths in another thread,
 * and its result is applied back in the store's thread.
 */
#include "modules/shelf/ShelfStore.h"

#include "platform/ByteCountText.h"
#include "platform/Defaults.h"
#include "platform/JsonText.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QtConcurrent>

namespace zarn {

const QString ShelfStore::kKey = QStringLiteral("shelf.items");
const QString ShelfStore::kUnreadableKey = QStringLiteral("shelf.items.unreadable");

namespace {

// The file URL with "." and ".." resolved and no trailing slash, as the file system spells it.
QUrl standardized(const QUrl& url)
{
    // Gives one spelling per path, so add() can compare URLs to spot a duplicate: "/tmp/a/../b/"
    // becomes "/tmp/b". The trailing slash has to go also because QUrl::fileName() is empty with
    // it, which would leave a folder without a name.
    return QUrl::fromLocalFile(QDir::cleanPath(url.toLocalFile()));
}

} // namespace

ShelfItem ShelfItem::make(const QUrl& url, const QDateTime& droppedAt)
{
    ShelfItem item{.id = QUuid::createUuid(), .url = url, .name = url.fileName(), .droppedAt = droppedAt, .size = {}};
    const QFileInfo info(url.toLocalFile());
    if (info.exists() && !info.isDir())
        item.size = info.size();
    return item;
}

QString ShelfItem::sizeLabel() const
{
    // An empty file has a size of 0, which is still a size, so it isn't labelled as a folder.
    if (!size)
        return QCoreApplication::translate("Shelf", "Dossier");
    return byteCountText(*size, ByteCountStyle::File, QLocale());
}

ShelfStore::ShelfStore(Defaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    load();
}

QByteArray ShelfStore::encode(const QList<ShelfItem>& items)
{
    QByteArray out("[");
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append("{\"path\":");
        json::appendString(out, items[i].url.toLocalFile());
        // Milliseconds since 1970 become seconds since 2001: 978307201500 gives 978307201.5 -
        // 978307200 = 1.5. load() does the reverse, so both must use the same epoch. The shortest
        // form that reads back as the same double is written.
        const double seconds = items[i].droppedAt.toMSecsSinceEpoch() / 1000.0 - double(kEpoch2001);
        out.append(",\"droppedAt\":").append(QByteArray::number(seconds, 'g', QLocale::FloatingPointShortest));
        out.append('}');
    }
    out.append(']');
    return out;
}

// All or nothing: a single entry of the wrong shape rejects the whole list, so load() sets the
// bytes aside instead of quietly keeping a part. An empty array is valid and gives an empty list,
// not nullopt.
std::optional<QList<ShelfStore::Persisted>> ShelfStore::decode(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<Persisted> entries;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        const QJsonValue path = object.value(QLatin1StringView("path"));
        const QJsonValue droppedAt = object.value(QLatin1StringView("droppedAt"));
        if (!value.isObject() || !path.isString() || !droppedAt.isDouble())
            return std::nullopt;
        entries.append({path.toString(), droppedAt.toDouble()});
    }
    return entries;
}

void ShelfStore::load()
{
    // A key that was never written is an empty shelf, not an unreadable one. A key that is there
    // but yields no bytes does count as unreadable.
    if (!m_defaults.contains(kKey))
        return;
    const std::optional<QByteArray> stored = m_defaults.data(kKey);
    const auto entries = stored ? decode(*stored) : std::nullopt;
    if (!entries) {
        // Kept apart before the next change writes over it: nothing dropped is lost for good.
        qCWarning(lcModules) << "the shelf's stored list is unreadable; kept as" << kUnreadableKey;
        m_defaults.set(kUnreadableKey, m_defaults.value(kKey));
        return;
    }
    QList<ShelfItem> items;
    for (const Persisted& entry : *entries) {
        // A file that is gone is skipped in memory only; the stored list keeps it until the next
        // save.
        if (!QFileInfo::exists(entry.path))
            continue;
        const qint64 ms = qint64((entry.droppedAt + double(kEpoch2001)) * 1000.0);
        items.append(ShelfItem::make(standardized(QUrl::fromLocalFile(entry.path)),
                                     QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)));
    }
    m_items = std::move(items);
}

void ShelfStore::setItems(QList<ShelfItem> items)
{
    // The comparison includes the ids, so an entry rebuilt for the same file counts as a change.
    if (items == m_items)
        return;
    m_items = std::move(items);
    emit itemsChanged();
}

void ShelfStore::save()
{
    m_defaults.set(kKey, encode(m_items));
}

int ShelfStore::add(const QList<QUrl>& urls, const QDateTime& droppedAt)
{
    QList<ShelfItem> items = m_items;
    for (const QUrl& url : urls) {
        // A web address would come back as a local path of the same name.
        if (!url.isLocalFile())
            continue;
        const QUrl file = standardized(url);
        // The old entry goes before the new one is put in front, so a file appears once. With c, a
        // on the shelf, dropping a then b gives a, c and then b, a, c.
        items.removeIf([&file](const ShelfItem& item) { return standardized(item.url) == file; });
        items.prepend(ShelfItem::make(file, droppedAt));
    }
    // The list is newest first, so cutting the end drops the oldest: 2 new files on a full shelf
    // of 24 make 26, and the last two leave.
    if (items.size() > kLimit)
        items.resize(kLimit);
    setItems(std::move(items));
    save();
    return int(urls.size());
}

void ShelfStore::remove(const QUuid& id)
{
    QList<ShelfItem> items = m_items;
    items.removeIf([&id](const ShelfItem& item) { return item.id == id; });
    setItems(std::move(items));
    save();
}

void ShelfStore::clear()
{
    setItems({});
    save();
}

// The paths are copied here, so the worker never reads m_items while this thread may be changing
// it.
void ShelfStore::pruneMissing(std::function<void()> done)
{
    QStringList paths;
    for (const ShelfItem& item : m_items)
        paths.append(item.url.toLocalFile());
    auto* watcher = new QFutureWatcher<QSet<QString>>(this);
    // Connected before the future is set, so the end can't be missed. The store is the context
    // object and the watcher's parent: if the store is destroyed first, the callback doesn't run.
    connect(watcher, &QFutureWatcher<QSet<QString>>::finished, this, [this, watcher, done = std::move(done)] {
        const QSet<QString> missing = watcher->result();
        watcher->deleteLater();
        if (!missing.isEmpty()) {
            // Starts from the list as it is now, not as it was when the test began, so entries
            // added or removed in between are respected.
            QList<ShelfItem> items = m_items;
            items.removeIf([&missing](const ShelfItem& item) { return missing.contains(item.url.toLocalFile()); });
            setItems(std::move(items));
            save();
        }
        // Runs whether or not anything was missing.
        if (done)
            done();
    });
    watcher->setFuture(QtConcurrent::run([paths] {
        QSet<QString> missing;
        for (const QString& path : paths) {
            if (!QFileInfo::exists(path))
                missing.insert(path);
        }
        return missing;
    }));
}

} // namespace zarn
