#include "modules/recents/RecentsStore.h"

#include "platform/TextFolding.h"

#include <QDir>
#include <QFileInfo>

namespace zarn {

QString toRaw(RecentsSection section)
{
    switch (section) {
    case RecentsSection::Today: return QString::fromUtf8(QT_TRANSLATE_NOOP("Recents", "Aujourd'hui"));
    case RecentsSection::Yesterday: return QString::fromUtf8(QT_TRANSLATE_NOOP("Recents", "Hier"));
    case RecentsSection::ThisWeek: return QString::fromUtf8(QT_TRANSLATE_NOOP("Recents", "Cette semaine"));
    case RecentsSection::Earlier: return QString::fromUtf8(QT_TRANSLATE_NOOP("Recents", "Plus tôt"));
    }
    return {};
}

std::optional<RecentsSection> recentsSectionFromRaw(QStringView raw)
{
    for (const auto section : {RecentsSection::Today, RecentsSection::Yesterday, RecentsSection::ThisWeek, RecentsSection::Earlier}) {
        if (raw == toRaw(section))
            return section;
    }
    return std::nullopt;
}

RecentsStore::RecentsStore(Dependencies d, QObject* parent)
    : QObject(parent), m_source(std::move(d.source)), m_clock(d.clock), m_home(std::move(d.home)), m_zone(std::move(d.zone))
{
    m_source->setParent(this);
    connect(m_source.get(), &RecentSource::results, this, &RecentsStore::refresh);
    // A damaged list ends the loading: the page shows what it has (or nothing) until the file's
    // writer rewrites it.
    connect(m_source.get(), &RecentSource::unreadable, this, [this] {
        if (m_source->isRunning())
            setLoading(false);
    });
}

void RecentsStore::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
}

void RecentsStore::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void RecentsStore::start()
{
    if (m_source->isRunning())
        return;
    setLoading(true);
    // Fixed for the whole run, as a query's predicate is.
    m_cutoff = m_clock.wallNow().addSecs(-kYear);
    m_source->start();
}

void RecentsStore::stop()
{
    if (!m_source->isRunning())
        return;
    m_source->stop();
    setLoading(false);
}

bool RecentsStore::isListable(const QString& path, const QString& home)
{
    const QStringList components = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList library = (QDir::cleanPath(home) + QStringLiteral("/Library")).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (components.size() >= library.size() && components.mid(0, library.size()) == library)
        return false;
    return std::none_of(components.begin(), components.end(),
                        [](const QString& component) { return component.endsWith(QLatin1String(".app")); });
}

void RecentsStore::refresh(const QList<RecentEntry>& entries)
{
    if (!m_source->isRunning())
        return;
    // Used within the year, no folders, most recently used first.
    QList<RecentEntry> candidates;
    for (const RecentEntry& entry : entries) {
        if (!entry.isFolder && entry.lastUsed > m_cutoff)
            candidates.append(entry);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const RecentEntry& a, const RecentEntry& b) { return a.lastUsed > b.lastUsed; });
    QList<RecentItem> items;
    for (const RecentEntry& entry : candidates) {
        if (items.size() >= kLimit)
            break;
        if (!isListable(entry.path, m_home()))
            continue;
        // A name that is not UTF-8 is reached by the bookmark's own address alone.
        const QUrl url = entry.path.contains(QChar::ReplacementCharacter) && entry.url.isValid()
                             ? entry.url
                             : QUrl::fromLocalFile(entry.path);
        items.append(RecentItem{url, entry.name, entry.lastUsed, entry.kind});
    }
    if (items != m_items) {
        m_items = std::move(items);
        emit itemsChanged();
    }
    setLoading(false);
}

QList<RecentItem> RecentsStore::filter(const QList<RecentItem>& items, const QString& query)
{
    // Spaces and tabs only: a line break in the filter stays part of it.
    QString trimmed = query;
    while (!trimmed.isEmpty() && (trimmed.front() == QLatin1Char(' ') || trimmed.front() == QLatin1Char('\t')))
        trimmed.remove(0, 1);
    while (!trimmed.isEmpty() && (trimmed.back() == QLatin1Char(' ') || trimmed.back() == QLatin1Char('\t')))
        trimmed.chop(1);
    const QString folded = text::fold(trimmed);
    if (folded.isEmpty())
        return items;
    QList<RecentItem> kept;
    for (const RecentItem& item : items) {
        if (text::fold(item.name).contains(folded))
            kept.append(item);
    }
    return kept;
}

QList<RecentsGroup> RecentsStore::group(const QList<RecentItem>& items, const QDateTime& now, const QTimeZone& zone)
{
    const QDateTime local = now.toTimeZone(zone);
    const QDate today = local.date();
    const QDate yesterday = today.addDays(-1);
    const QDateTime weekAgo = local.addDays(-7);
    QList<RecentItem> bySection[4];
    for (const RecentItem& item : items) {
        const QDate day = item.lastUsed.toTimeZone(zone).date();
        RecentsSection section = RecentsSection::Earlier;
        if (day == today)
            section = RecentsSection::Today;
        else if (day == yesterday)
            section = RecentsSection::Yesterday;
        else if (item.lastUsed > weekAgo)
            section = RecentsSection::ThisWeek;
        bySection[int(section)].append(item);
    }
    QList<RecentsGroup> groups;
    for (int i = 0; i < 4; ++i) {
        if (bySection[i].isEmpty())
            continue;
        std::stable_sort(bySection[i].begin(), bySection[i].end(),
                         [](const RecentItem& a, const RecentItem& b) { return a.lastUsed > b.lastUsed; });
        groups.append({RecentsSection(i), bySection[i]});
    }
    return groups;
}

QList<RecentsGroup> RecentsStore::groups() const
{
    return group(filter(m_items, m_query), m_clock.wallNow(), m_zone());
}

} // namespace zarn
