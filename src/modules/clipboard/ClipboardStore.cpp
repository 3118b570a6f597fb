#include "modules/clipboard/ClipboardStore.h"

#include "modules/clipboard/ClipboardFile.h"
#include "platform/Files.h"
#include "platform/Logging.h"
#include "platform/SerialQueue.h"
#include "platform/TextFolding.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace zarn {

namespace {

constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Writes the list, after moving an unreadable file aside when one is waiting for that. Runs on the
// save queue.
// True once the list is on disk.
bool write(const QString& path, const QList<ClipboardItem>& items, const std::shared_ptr<std::atomic<bool>>& setAsideFirst)
{
    if (setAsideFirst->load()) {
        if (QFile::exists(path)) {
            const auto moved = files::setAside(path, QStringLiteral("unreadable"));
            if (!moved) {
                // Never written over: the pinned entries in it may still be recovered by hand.
                qCWarning(lcModules) << "clipboard history" << path << "could not be set aside:" << moved.error();
                return false;
            }
            qCWarning(lcModules) << "unreadable clipboard history set aside as" << *moved;
        }
        setAsideFirst->store(false);
    }
    // Copied passwords and keys end up here: the file is the user's alone, from its first byte.
    const auto written = files::writeAtomically(path, clipboardFile::encode(items), kPrivateFile);
    if (!written)
        qCWarning(lcModules) << "clipboard history not written to" << path << ":" << written.error();
    return bool(written);
}

} // namespace

QString ClipboardStore::defaultFilePath()
{
    return QDir(files::supportFolder()).filePath(QStringLiteral("clipboard.json"));
}

ClipboardStore::ClipboardStore(Clock& clock, std::optional<QString> file, QObject* parent)
    : QObject(parent), m_clock(clock), m_file(std::move(file)), m_foldedLocale(QLocale().name())
{
    if (m_file)
        load();
}

ClipboardStore::~ClipboardStore() = default;

SerialQueue& ClipboardStore::queue()
{
    if (!m_queue)
        m_queue = std::make_unique<SerialQueue>(QStringLiteral("zarnplus.clipboard.save"), SerialQueue::Workers::Shared);
    return *m_queue;
}

void ClipboardStore::load()
{
    const QString& path = *m_file;
    const auto stamp = files::stamp(path);
    if (stamp && !*stamp)
        return; // no history yet
    // A history written before its writes were private is made so now.
    if (const auto kept = files::keepToOwner(path); !kept)
        qCWarning(lcModules) << "clipboard history" << path << "could not be made private:" << kept.error();
    const auto content = files::readRegular(path);
    if (!content) {
        qCWarning(lcModules) << "clipboard history" << path << "not readable:" << content.error();
        m_setAsideFirst->store(true);
        return;
    }
    auto items = clipboardFile::decode(content->bytes);
    if (!items) {
        qCWarning(lcModules) << "clipboard history" << path << "not decodable; starting empty";
        m_setAsideFirst->store(true);
        return;
    }
    // Taken as stored: not sorted, not trimmed.
    m_items = std::move(*items);
}

void ClipboardStore::setItems(QList<ClipboardItem> items)
{
    if (items == m_items)
        return;
    m_items = std::move(items);
    emit itemsChanged();
}

void ClipboardStore::insertPlaced(QList<ClipboardItem>& list, ClipboardItem item) const
{
    const auto before = [&item](const ClipboardItem& other) {
        if (item.isPinned)
            return !other.isPinned || other.copiedAt < item.copiedAt;
        return !other.isPinned && other.copiedAt < item.copiedAt;
    };
    const auto at = std::find_if(list.begin(), list.end(), before);
    list.insert(at, std::move(item));
}

bool ClipboardStore::add(const QString& text, const QDateTime& date)
{
    if (text.size() > kMaxUtf16)
        return false;
    // The cheap length first: a walk over the graphemes only for long texts.
    if (text.size() > kMaxCharacters && text::graphemeCount(text) > kMaxCharacters)
        return false;
    if (text.trimmed().isEmpty())
        return false;
    const QString composed = text::composed(text);
    if (!m_items.isEmpty() && composedContent(m_items.first()) == composed)
        return false;

    QList<ClipboardItem> list = m_items;
    ClipboardItem entry;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const ClipboardItem& item) { return composedContent(item) == composed; });
    if (found != list.end()) {
        entry = *found;
        list.erase(found);
        entry.copiedAt = date;
        entry.kind = ClipboardItem::kindOf(entry.content);
    } else {
        entry = ClipboardItem{.id = QUuid::createUuid(), .content = text, .kind = ClipboardItem::kindOf(text),
                              .copiedAt = date, .isPinned = false};
    }
    insertPlaced(list, std::move(entry));

    const qsizetype pinned = std::count_if(list.begin(), list.end(), [](const ClipboardItem& item) { return item.isPinned; });
    if (list.size() > kMaxOthers || pinned > kMaxPinned) {
        QList<ClipboardItem> kept;
        qsizetype keptPinned = 0;
        qsizetype keptOthers = 0;
        for (ClipboardItem& item : list) {
            qsizetype& count = item.isPinned ? keptPinned : keptOthers;
            if (count < (item.isPinned ? kMaxPinned : kMaxOthers)) {
                ++count;
                kept.append(std::move(item));
            }
        }
        list = std::move(kept);
    }
    setItems(std::move(list));
    if (m_composed.size() > 2 * m_items.size()) {
        QSet<QUuid> present;
        for (const ClipboardItem& item : m_items)
            present.insert(item.id);
        m_composed.removeIf([&present](const auto& cached) { return !present.contains(cached.key()); });
    }
    scheduleSave();
    return true;
}

const QString& ClipboardStore::composedContent(const ClipboardItem& item)
{
    auto cached = m_composed.constFind(item.id);
    if (cached == m_composed.cend())
        cached = m_composed.insert(item.id, text::composed(item.content));
    return *cached;
}

void ClipboardStore::togglePin(const QUuid& id)
{
    QList<ClipboardItem> list = m_items;
    const auto found = std::find_if(list.begin(), list.end(), [&id](const ClipboardItem& item) { return item.id == id; });
    if (found == list.end())
        return;
    ClipboardItem entry = *found;
    list.erase(found);
    entry.isPinned = !entry.isPinned;
    insertPlaced(list, std::move(entry));
    setItems(std::move(list));
    scheduleSave();
}

void ClipboardStore::remove(const QUuid& id)
{
    QList<ClipboardItem> list = m_items;
    list.removeIf([&id](const ClipboardItem& item) { return item.id == id; });
    setItems(std::move(list));
    scheduleSave();
}

void ClipboardStore::clear()
{
    QList<ClipboardItem> list = m_items;
    list.removeIf([](const ClipboardItem& item) { return !item.isPinned; });
    setItems(std::move(list));
    scheduleSave();
}

QList<ClipboardItem> ClipboardStore::search(const QString& query, qsizetype limit)
{
    const QLocale locale;
    const QString folded = text::fold(text::trimmedHorizontally(query), locale);
    if (locale.name() != m_foldedLocale) {
        m_folded.clear();
        m_foldedLocale = locale.name();
    }
    if (m_folded.size() > 2 * m_items.size()) {
        QSet<QUuid> present;
        for (const ClipboardItem& item : m_items)
            present.insert(item.id);
        m_folded.removeIf([&present](const auto& entry) { return !present.contains(entry.key()); });
    }

    QList<ClipboardItem> found;
    if (limit <= 0)
        return found;

    for (const bool pinned : {true, false}) {
        for (const ClipboardItem& item : m_items) {
            if (item.isPinned != pinned)
                continue;
            if (!folded.isEmpty()) {
                auto cached = m_folded.constFind(item.id);
                if (cached == m_folded.cend())
                    cached = m_folded.insert(item.id, text::fold(item.content, locale));
                if (!cached->contains(folded, Qt::CaseSensitive))
                    continue;
            }
            found.append(item);
            if (found.size() >= limit)
                return found;
        }
    }
    return found;
}

void ClipboardStore::scheduleSave()
{
    m_saveTask = m_clock.schedule(
        kSaveDelay,
        [this] {
            m_saveTask.detach();
            hand(false);
        },
        1s);
}

bool ClipboardStore::hand(bool wait)
{
    if (!m_file)
        return true;
    // The queue writes a copy taken now, never the live list.
    if (!wait) {
        queue().post([path = *m_file, items = m_items, setAside = m_setAsideFirst] { write(path, items, setAside); });
        return true;
    }
    bool written = false;
    queue().sync([&written, path = *m_file, items = m_items, setAside = m_setAsideFirst] {
        written = write(path, items, setAside);
    });
    return written;
}

void ClipboardStore::waitForWrites()
{
    if (m_queue)
        m_queue->drain();
}

bool ClipboardStore::saveNow()
{
    m_saveTask.cancel();
    return hand(true);
}

} // namespace zarn
