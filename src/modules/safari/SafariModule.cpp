#include "modules/safari/SafariModule.h"

#include "panel/QuickActionCenter.h"
#include "platform/TextFolding.h"

#include <QCoreApplication>

namespace zarn {

namespace {

QString detailOf(const SafariTab& tab)
{
    const QString host = tab.host();
    return host.isEmpty() ? tab.url : host;
}

} // namespace

SafariModule::SafariModule(std::unique_ptr<SafariController> controller, QObject* parent)
    : ZarnModule(parent), m_controller(std::move(controller)), m_rows({"id", "title", "detail"})
{
    for (auto signal : {&SafariController::tabsChanged, &SafariController::availabilityChanged,
                        &SafariController::hasLoadedChanged})
        connect(m_controller.get(), signal, this, &SafariModule::refresh);
    refresh();
}

ModuleDescriptor SafariModule::descriptor() const
{
    return {
        .id = QStringLiteral("safari"),
        .title = QCoreApplication::translate("Modules", "Safari"),
        .subtitle = QCoreApplication::translate("Modules", "Onglets ouverts"),
        .symbolName = QStringLiteral("safari"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Dock,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = true,
    };
}

QUrl SafariModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Safari/SafariCard.qml")); }

QUrl SafariModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Safari/SafariDetail.qml")); }

void SafariModule::setFilter(const QString& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit filterChanged();
    refresh();
}

std::optional<SafariTab> SafariModule::listedTab(const QString& id) const
{
    for (const SafariTab& tab : m_controller->otherTabs()) {
        if (tab.id() == id)
            return tab;
    }
    return std::nullopt;
}

void SafariModule::select(const QString& id)
{
    if (std::optional<SafariTab> tab = listedTab(id))
        m_controller->select(*tab);
}

void SafariModule::close(const QString& id)
{
    if (std::optional<SafariTab> tab = listedTab(id))
        m_controller->close(*tab);
}

void SafariModule::addCurrentToReadingList()
{
    const std::optional<SafariTab> current = m_controller->currentTab();
    if (!current)
        return;
    QPointer<SafariModule> self(this);
    // Announced only when Safari took the page: a refusal or a failure is not a success.
    m_controller->bridge().addToReadingList(current->url).then([self](const ScriptOutcome& result) {
        if (self && result.isOk() && self->quickActions)
            self->quickActions->announce(QCoreApplication::translate("Safari", "Ajouté à la liste de lecture"));
    });
}

QList<SafariTab> SafariModule::filteredTabs(const QList<SafariTab>& tabs, const QString& filter)
{
    const QString wanted = text::trimmedHorizontally(filter);
    if (wanted.isEmpty())
        return tabs;
    QList<SafariTab> kept;
    for (const SafariTab& tab : tabs) {
        if (tab.title.contains(wanted, Qt::CaseInsensitive) || tab.url.contains(wanted, Qt::CaseInsensitive))
            kept.append(tab);
    }
    return kept;
}

QString SafariModule::pageBlock(const SafariController& controller)
{
    if (!controller.hasLoaded())
        return QStringLiteral("loading");
    switch (controller.availability()) {
    case SafariAvailability::NotRunning: return QStringLiteral("closed");
    case SafariAvailability::Denied: return QStringLiteral("denied");
    case SafariAvailability::NotInstalled: return QStringLiteral("notInstalled");
    case SafariAvailability::Unavailable: return QStringLiteral("unavailable");
    case SafariAvailability::Ready: break;
    }
    return controller.tabs().isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QVariantMap SafariModule::describe(const SafariController& controller, const QString& filter, int filterThreshold)
{
    const QList<SafariTab> others = controller.otherTabs();
    QStringList ids;
    for (const SafariTab& tab : controller.tabs())
        ids << tab.id();
    QVariantMap face{
        {QStringLiteral("block"), pageBlock(controller)},
        {QStringLiteral("showsFilter"), others.size() > filterThreshold},
        {QStringLiteral("noMatch"), filteredTabs(others, filter).isEmpty() && !filter.isEmpty()},
        {QStringLiteral("ids"), ids.join(u'\n')},
        {QStringLiteral("reason"), controller.unavailableReason()},
    };
    if (const std::optional<SafariTab> current = controller.currentTab())
        face.insert(QStringLiteral("current"), QVariantMap{{QStringLiteral("title"), current->displayTitle()},
                                                           {QStringLiteral("detail"), detailOf(*current)},
                                                           {QStringLiteral("url"), current->url}});
    return face;
}

void SafariModule::refresh()
{
    QVariantMap face = describe(*m_controller, m_filter);
    if (face != m_face) {
        m_face = std::move(face);
        emit faceChanged();
    }
    QList<QVariantMap> rows;
    for (const SafariTab& tab : filteredTabs(m_controller->otherTabs(), m_filter))
        rows.append({{QStringLiteral("id"), tab.id()},
                     {QStringLiteral("title"), tab.displayTitle()},
                     {QStringLiteral("detail"), detailOf(tab)}});
    m_rows.setRows(std::move(rows));
}

} // namespace zarn
