#pragma once

#include "modules/clipboard/ClipboardItem.h"
#include "platform/Clock.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <atomic>
#include <limits>
#include <memory>
#include <optional>

namespace zarn {

class SerialQueue;

// The clipboard history: pinned entries first, then the others, newest first in each group, kept
// in "clipboard.json" two seconds after the last change. Main thread; only the writes run on the
// serial queue "zarnplus.clipboard.save".
class ClipboardStore : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxUtf16 = 256'000;
    static constexpr qsizetype kMaxCharacters = 64'000;
    static constexpr qsizetype kMaxPinned = 200;
    static constexpr qsizetype kMaxOthers = 400;
    static constexpr Duration kSaveDelay = 2s;

    // "clipboard.json" in the application's data folder.
    static QString defaultFilePath();

    // Reads the file at once when one is given; none keeps the history in memory only.
    ClipboardStore(Clock& clock, std::optional<QString> file, QObject* parent = nullptr);
    // Waits for the writes already handed to the queue.
    ~ClipboardStore() override;

    const QList<ClipboardItem>& items() const { return m_items; }
    const std::optional<QString>& file() const { return m_file; }

    // Records a copied text; true when the list changed. Refuses texts too long or blank, and the
    // text already first.
    bool add(const QString& text, const QDateTime& date);
    void togglePin(const QUuid& id);
    void remove(const QUuid& id);
    // Removes every entry that is not pinned.
    void clear();
    // The entries holding the query, ignoring case and accents: pinned first, at most `limit`.
    QList<ClipboardItem> search(const QString& query, qsizetype limit = std::numeric_limits<qsizetype>::max());
    // Writes the list now, waiting until it is on disk; a pending save is cancelled. False when it
    // could not be written (the reason is logged); true too when the list lives in memory only.
    bool saveNow();

    bool isSavePending() const { return m_saveTask.isPending(); }
    // Waits until every write handed to the queue so far is on disk.
    void waitForWrites();

signals:
    void itemsChanged();

private:
    void setItems(QList<ClipboardItem> items);
    void insertPlaced(QList<ClipboardItem>& list, ClipboardItem item) const;
    void scheduleSave();
    // Hands the list to the queue; waiting, true once it is on disk.
    bool hand(bool wait);
    void load();
    const QString& composedContent(const ClipboardItem& item);
    SerialQueue& queue();

    Clock& m_clock;
    std::optional<QString> m_file;
    QList<ClipboardItem> m_items;
    Scheduled m_saveTask;
    QHash<QUuid, QString> m_folded;
    // Each entry's content in composed form, for comparing copies without composing every entry
    // again at each one.
    QHash<QUuid, QString> m_composed;
    QString m_foldedLocale;
    // A file that was there but could not be read is moved aside before the first write.
    std::shared_ptr<std::atomic<bool>> m_setAsideFirst = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<SerialQueue> m_queue;
};

} // namespace zarn
