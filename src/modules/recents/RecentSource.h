#pragma once

#include "platform/Clock.h"

#include <QDateTime>
#include <QUrl>
#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QString>

#include <expected>
#include <memory>

namespace zarn {

// One file of the desktop's list of recently used files.
struct RecentEntry {
    QString path;
    // The bookmark's own address: it keeps the bytes of a name that is not UTF-8, which the path
    // shows with replacement characters.
    QUrl url;
    QDateTime lastUsed; // the later of the last modification and the last visit
    QString kind;       // the MIME type's description; "" when unknown
    QString name;       // the title, or the file name
    bool isFolder = false;

    bool operator==(const RecentEntry&) const = default;
};

namespace recentFiles {

// The local files of a "recently-used.xbel" under `home`, in file order. Bookmarks that are not
// local files, lie outside the home folder, carry no date or hold bytes that are not UTF-8 are
// left out; a document that is not XBEL, or is cut short, is an error.
std::expected<QList<RecentEntry>, QString> parseXbel(const QByteArray& bytes, const QString& home);

// Whether the local file at `url` exists, looked up by the address's own bytes: a name that is not
// UTF-8 has no QString of its own to look it up by.
bool localFileExists(const QUrl& url);

} // namespace recentFiles

// The recently used files, live: reads `recently-used.xbel` when started and again after every
// change (writers replace the file by a rename, so its folder is watched as well), at most once a
// second. Parsing runs on a worker, which also leaves out the files that no longer exist; `results`
// arrives on the main thread. A missing file gives an empty list at once; a damaged one gives
// `unreadable`, and the file is read again when it changes.
class RecentSource : public QObject {
    Q_OBJECT
public:
    static constexpr Duration kBatch = 1s;

    // $XDG_DATA_HOME/recently-used.xbel
    static QString standardPath();

    RecentSource(QString path, QString home, Clock& clock, QObject* parent = nullptr);
    ~RecentSource() override;

    void start();
    void stop();
    bool isRunning() const { return m_running; }

signals:
    void results(const QList<zarn::RecentEntry>& entries);
    // The file could not be read or is not a list of recent files.
    void unreadable();

private:
    void changed();
    void read();
    void watch();

    QString m_path;
    QString m_home;
    Clock& m_clock;
    bool m_running = false;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    Scheduled m_batch;
    // Bumped at each start and stop, so a parse that ends after them is dropped.
    std::shared_ptr<int> m_generation = std::make_shared<int>(0);
};

} // namespace zarn
