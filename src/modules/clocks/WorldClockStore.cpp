/*
 * Keeps the list of chosen zones within its bounds and builds the searchable city index on a
 * worker thread. The list is normalized once at construction; afterwards add and remove refuse
 * whatever would break its rules and pass accepted changes through one setter that stores and
 * signals. The index has its own cycle of load and release, in which a release counter tells a
 * finished build whether its result is still wanted.
 */
#include "modules/clocks/WorldClockStore.h"

#include "platform/Defaults.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>

namespace zarn {

WorldClockStore::WorldClockStore(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_defaults(dependencies.defaults), m_buildIndex(std::move(dependencies.buildIndex))
{
    if (!m_buildIndex)
        m_buildIndex = [](const QLocale& locale) { return ClockAtlas::buildIndex(locale); };
    // An empty list is a choice too: only an absent key (or another type) gives the defaults.
    const std::optional<QStringList> stored = m_defaults ? m_defaults->stringList(QString::fromLatin1(kZonesKey)) : std::nullopt;
    // Normalizing here changes only the list in memory; the settings are written at the next add
    // or remove.
    m_zones = normalizeZones(stored ? *stored : defaultZones(dependencies.currentZone), dependencies.currentZone);
}

WorldClockStore::~WorldClockStore() = default;

QStringList WorldClockStore::defaultZones(const QString& currentZone)
{
    static const QStringList kDefaults{QStringLiteral("America/New_York"), QStringLiteral("Europe/London"),
                                       QStringLiteral("Asia/Tokyo"), QStringLiteral("Europe/Paris")};
    QStringList zones;
    // For "Europe/London" this gives New York, Tokyo and Paris; for a zone outside the list, the
    // first three entries.
    for (const QString& zone : kDefaults) {
        if (zone != currentZone && zones.size() < kMaximum)
            zones.append(zone);
    }
    return zones;
}

QStringList WorldClockStore::normalizeZones(const QStringList& zones, const QString& currentZone)
{
    QStringList kept;
    for (const QString& zone : zones) {
        if (!kept.contains(zone) && ClockAtlas::isKnownZone(zone))
            kept.append(zone);
    }
    if (kept.size() > kMaximum)
        kept = kept.mid(0, kMaximum);
    // The defaults are three distinct zones, so even an empty list reaches two. With
    // "Europe/Paris" as current zone, a stored Tokyo, Tokyo becomes Tokyo, New York.
    for (const QString& zone : defaultZones(currentZone)) {
        if (kept.size() >= kMinimum)
            break;
        if (!kept.contains(zone))
            kept.append(zone);
    }
    return kept;
}

void WorldClockStore::add(const QString& identifier)
{
    if (m_zones.size() >= kMaximum || m_zones.contains(identifier) || !ClockAtlas::isKnownZone(identifier))
        return;
    setZones(m_zones + QStringList{identifier});
}

void WorldClockStore::remove(const QString& identifier)
{
    if (m_zones.size() < kMaximum || !m_zones.contains(identifier))
        return;
    QStringList zones = m_zones;
    zones.removeAll(identifier);
    setZones(zones);
}

void WorldClockStore::setZones(const QStringList& zones)
{
    m_zones = zones;
    if (m_defaults)
        m_defaults->set(QString::fromLatin1(kZonesKey), m_zones);
    emit zonesChanged();
}

void WorldClockStore::loadIndex(const QLocale& locale)
{
    if (m_index || m_building)
        return;
    ++m_buildsStarted;
    m_building = true;
    // The watcher goes with the store: a build that ends after it stores nothing. A build that
    // ends after a release stores nothing either.
    auto* watcher = new QFutureWatcher<QList<ClockAtlas::Searchable>>(this);
    // The release count is captured when the build starts. Say a build starts at 0, a release
    // makes it 1 and a second build starts: the first one then finishes with 0 against 1 and
    // returns before touching m_building, which by now belongs to the second.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, releases = m_releases] {
        watcher->deleteLater();
        if (releases != m_releases)
            return;
        m_building = false;
        m_index = watcher->result();
        emit indexChanged();
    });
    // The future is set after the connection so that a quick build cannot finish unheard. The task
    // takes copies of the builder and the locale, so it never reaches into the store from the
    // worker thread.
    watcher->setFuture(QtConcurrent::run([build = m_buildIndex, locale] { return build(locale); }));
}

void WorldClockStore::releaseIndex()
{
    if (!m_index && !m_building)
        return;
    ++m_releases;
    m_building = false;
    // Dropping a build that had not finished leaves hasIndex false as before, so only the loss of
    // a real index is signalled.
    const bool had = m_index.has_value();
    m_index.reset();
    if (had)
        emit indexChanged();
}

} // namespace zarn
