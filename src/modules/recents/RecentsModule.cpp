#include "modules/recents/RecentsModule.h"

#include "modules/recents/RecentSource.h"
#include "platform/RelativeTime.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zarn {

int RecentLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant RecentLinesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Line& line = m_lines[index.row()];
    switch (role) {
    case IsTitleRole: return line.title.has_value();
    case TitleRole: return line.title ? QCoreApplication::translate("Recents", toRaw(*line.title).toUtf8().constData()) : QString();
    case UrlRole: return line.item.url;
    case NameRole: return line.item.name;
    case KindRole: return line.item.kind;
    case LastUsedRole: return line.item.lastUsed;
    case RowIndexRole: return line.rowIndex;
    case IsShownRole: return m_shown.contains(line.item.url);
    default: return {};
    }
}

QHash<int, QByteArray> RecentLinesModel::roleNames() const
{
    return {{IsTitleRole, "isTitle"}, {TitleRole, "title"},       {UrlRole, "url"},           {NameRole, "name"},
            {KindRole, "kind"},       {LastUsedRole, "lastUsed"}, {RowIndexRole, "rowIndex"}, {IsShownRole, "isShown"}};
}

void RecentLinesModel::update(const QList<RecentsGroup>& groups)
{
    QList<Line> lines;
    int rowIndex = 0;
    for (const RecentsGroup& group : groups) {
        lines.append(Line{group.section, {}, -1});
        for (const RecentItem& item : group.items)
            lines.append(Line{std::nullopt, item, rowIndex++});
    }
    if (lines == m_lines)
        return;
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void RecentLinesModel::markShown(const QUrl& url)
{
    if (m_shown.contains(url))
        return;
    m_shown.insert(url);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (!m_lines[i].title && m_lines[i].item.url == url)
            emit dataChanged(index(int(i)), index(int(i)), {IsShownRole});
    }
}

RecentsModule::RecentsModule(std::unique_ptr<RecentsStore> store, QObject* parent)
    : ZarnModule(parent),
      m_descriptor{
          .id = QStringLiteral("recents"),
          .title = QCoreApplication::translate("Modules", "Récents"),
          .subtitle = QCoreApplication::translate("Modules", "Fichiers ouverts récemment"),
          .symbolName = QStringLiteral("clock.arrow.circlepath"),
          .shade = ModuleShade::Light,
          .isExpandable = true,
          .placement = ModulePlacement::Dock,
          .tile = TileSize::Small,
          .preferredHeight = 168,
          .isDefaultOnHome = true,
      },
      m_store(std::move(store))
{
    m_store->setParent(this);
    connect(m_store.get(), &RecentsStore::itemsChanged, this, [this] {
        // The list read again no longer holds what could not be opened: the line about it goes.
        setOpenProblem(QString());
        refresh();
    });
    connect(m_store.get(), &RecentsStore::isLoadingChanged, this, &RecentsModule::refresh);
    connect(m_store.get(), &RecentsStore::queryChanged, this, [this] {
        setOpenProblem(QString());
        emit queryChanged();
        refresh();
    });
    refresh();
}

QUrl RecentsModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Recents/RecentsCard.qml"));
}

QUrl RecentsModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Recents/RecentsDetail.qml"));
}

void RecentsModule::refresh()
{
    const QList<RecentsGroup> groups = m_store->groups();
    m_lines.update(groups);
    QString state;
    if (m_store->isLoading() && m_store->items().isEmpty())
        state = QStringLiteral("loading");
    else if (!groups.isEmpty())
        state = QStringLiteral("list");
    else if (m_store->query().isEmpty())
        state = QStringLiteral("nothing");
    else
        state = QStringLiteral("noMatch");
    if (state != m_pageState) {
        m_pageState = state;
        emit pageStateChanged();
    }
}

QString RecentsModule::pageState() const
{
    return m_pageState;
}

double RecentsModule::appearanceDelay(int rowIndex)
{
    return std::min(rowIndex * 0.02, 0.25);
}

QString RecentsModule::subtitle(const QString& kind, const QDateTime& lastUsed) const
{
    const QString when = relativeTime(lastUsed, m_store->now(), QLocale(), RelativeUnits::Short);
    return kind.isEmpty() ? when : kind + QStringLiteral(" · ") + when;
}

void RecentsModule::open(const QUrl& url)
{
    // A file deleted since the list was read used to open nothing, and nothing was said.
    if (url.isLocalFile() && !recentFiles::localFileExists(url)) {
        setOpenProblem(tr("« %1 » n'existe plus.").arg(url.fileName()));
        return;
    }
    setOpenProblem(QString());
    if (openUrl)
        openUrl(url);
}

void RecentsModule::setOpenProblem(const QString& problem)
{
    if (problem == m_openProblem)
        return;
    m_openProblem = problem;
    emit openProblemChanged();
}

void RecentsModule::reveal(const QUrl& url) const
{
    if (revealFile)
        revealFile(url);
}

void RecentsModule::setEditing(bool editing)
{
    panelEditing(editing, PanelEditingHold::WhileFocused);
}

} // namespace zarn
