#pragma once

#include "modules/recents/RecentSource.h"

#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <QUrl>

#include <functional>
#include <memory>

namespace zarn {

// A recently used file as the page lists it.
struct RecentItem {
    QUrl url; // its identity
    QString name;
    QDateTime lastUsed;
    QString kind; // "" when unknown

    bool operator==(const RecentItem&) const = default;
};

enum class RecentsSection { Today, Yesterday, ThisWeek, Earlier };
// "Aujourd'hui", "Hier", "Cette semaine", "Plus tôt": the titles, as localisation keys.
QString toRaw(RecentsSection section);
std::optional<RecentsSection> recentsSectionFromRaw(QStringView raw);

struct RecentsGroup {
    RecentsSection section;
    QList<RecentItem> items; // never empty, most recently used first
    bool operator==(const RecentsGroup&) const = default;
};

// The recent files of the past year: the list runs only between `start` and `stop` (the recents
// page on screen in a revealed panel), at most 40 files, with the page's text filter and dated
// sections. Main thread.
class RecentsStore : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kLimit = 40;
    static constexpr qint64 kYear = 31'536'000; // seconds

    struct Dependencies {
        std::unique_ptr<RecentSource> source;
        Clock& clock;
        // The home folder, asked at each read.
        std::function<QString()> home;
        // The zone the days are counted in.
        std::function<QTimeZone()> zone = [] { return QTimeZone::systemTimeZone(); };
    };
    explicit RecentsStore(Dependencies dependencies, QObject* parent = nullptr);

    const QList<RecentItem>& items() const { return m_items; }
    bool isLoading() const { return m_isLoading; }
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    bool isRunning() const { return m_source->isRunning(); }
    QDateTime now() const { return m_clock.wallNow(); }

    void start();
    void stop();
    QList<RecentsGroup> groups() const;

    // Not under ~/Library, nor inside anything named "*.app".
    static bool isListable(const QString& path, const QString& home);
    static QList<RecentItem> filter(const QList<RecentItem>& items, const QString& query);
    static QList<RecentsGroup> group(const QList<RecentItem>& items, const QDateTime& now, const QTimeZone& zone);

signals:
    void itemsChanged();
    void isLoadingChanged();
    void queryChanged();

private:
    void refresh(const QList<RecentEntry>& entries);
    void setLoading(bool loading);

    std::unique_ptr<RecentSource> m_source;
    Clock& m_clock;
    std::function<QString()> m_home;
    std::function<QTimeZone()> m_zone;
    QList<RecentItem> m_items;
    bool m_isLoading = false;
    QString m_query;
    QDateTime m_cutoff;
};

} // namespace zarn
