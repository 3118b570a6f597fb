/*
 * Turns the state held by a SafariController into what the page binds to: a map called the face
 * and a keyed list of rows. Controller signals and filter changes all end in refresh(), which
 * rebuilds both from scratch, so neither is patched in place. Clicks travel the other way by row
 * id: the tab is looked up again in the controller, checked by canAct(), then handed to the
 * controller. The static functions take their input as arguments and touch no member.
 */
#include "modules/safari/SafariModule.h"

#include "panel/QuickActionCenter.h"
#include "platform/RelativeTime.h"
#include "platform/TextFolding.h"

#include <QCoreApplication>

namespace zarn {

namespace {

// The second line of a row or of the header. A tab whose host() is empty falls back to its whole
// address, so the line isn't blank as long as the tab has one.
QString detailOf(const SafariTab& tab)
{
    const QString host = tab.host();
    return host.isEmpty() ? tab.url : host;
}

} // namespace

SafariModule::SafariModule(std::unique_ptr<SafariController> controller, QObject* parent)
    : ZarnModule(parent), m_controller(std::move(controller)), m_rows({"id", "title", "detail"})
{
    // The loop needs the three signals to share one signature, since the list holds a single
    // pointer type. refresh() rereads the controller whole, so it doesn't matter which one fired.
    for (auto signal : {&SafariController::tabsChanged, &SafariController::availabilityChanged,
                        &SafariController::hasLoadedChanged})
        connect(m_controller.get(), signal, this, &SafariModule::refresh);
    // Fills the face and the rows at once; otherwise they would stay empty until the controller's
    // first signal.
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

// The text is kept as typed, outer spaces included; filteredTabs() trims its own copy.
// filterChanged goes out before refresh(), so a handler of that signal still sees the former face
// and rows.
void SafariModule::setFilter(const QString& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit filterChanged();
    refresh();
}

// Searches all the other tabs, not just those passing the filter, and returns a copy. An id whose
// tab has gone since the row was drawn gives nullopt, which makes select() and close() do nothing.
std::optional<SafariTab> SafariModule::listedTab(const QString& id) const
{
    for (const SafariTab& tab : m_controller->otherTabs()) {
        if (tab.id() == id)
            return tab;
    }
    return std::nullopt;
}

bool SafariModule::canAct(const SafariTab& tab)
{
    // Tabs read from the session file are the browser's past word: only the extension can reach
    // a live tab, so the row says why nothing happens instead of seeming to close it.
    if (tab.browserID)
        return true;
    // Without a quick action center the refusal is silent, but it is still a refusal.
    if (quickActions)
        quickActions->announce(actionsNeedExtension(m_controller->lastReading().browserName));
    return false;
}

void SafariModule::select(const QString& id)
{
    // canAct() runs only once the tab is found, so a stale id announces nothing.
    if (std::optional<SafariTab> tab = listedTab(id); tab && canAct(*tab))
        m_controller->select(*tab);
}

void SafariModule::close(const QString& id)
{
    if (std::optional<SafariTab> tab = listedTab(id); tab && canAct(*tab))
        m_controller->close(*tab);
}

void SafariModule::addCurrentToReadingList()
{
    const std::optional<SafariTab> current = m_controller->currentTab();
    if (!current)
        return;
    // The answer may come after the module is destroyed, so the callback holds a guarded pointer
    // instead of this. quickActions is guarded the same way and both are tested when the answer
    // arrives.
    QPointer<SafariModule> self(this);
    // Announced as added only when the browser took the page: a refusal or a failure is not a
    // success, and where the browser has no reading list the user is told so.
    m_controller->bridge().addToReadingList(current->url, current->title).then([self](const SafariBridge::Result& result) {
        if (!self || !self->quickActions)
            return;
        if (result)
            self->quickActions->announce(QCoreApplication::translate("Safari", "Ajouté à la liste de lecture"));
        else if (!result.error().message.isEmpty())
            self->quickActions->announce(result.error().message);
    });
}

QList<SafariTab> SafariModule::filteredTabs(const QList<SafariTab>& tabs, const QString& filter)
{
    // Only the outer blanks go, so a filter of spaces alone counts as empty and lists everything,
    // while a space between two words has to match. The kept tabs stay in their given order.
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

// The order of the tests decides the block. Until hasLoaded() is true the availability isn't
// consulted, and the tabs are looked at only when it is Ready. Tabs win over a problem: a reading
// with both still gives "list".
QString SafariModule::pageBlock(const SafariController& controller)
{
    if (!controller.hasLoaded())
        return QStringLiteral("loading");
    switch (controller.availability()) {
    case SafariAvailability::NotRunning: return QStringLiteral("closed");
    case SafariAvailability::NotInstalled: return QStringLiteral("notInstalled");
    case SafariAvailability::NeedsExtension: return QStringLiteral("needsExtension");
    case SafariAvailability::Ready: break;
    }
    if (!controller.tabs().isEmpty())
        return QStringLiteral("list");
    // A read that failed is not a browser without pages.
    return controller.lastReading().problem.isEmpty() ? QStringLiteral("empty") : QStringLiteral("failed");
}

QVariantMap SafariModule::describe(const SafariController& controller, const QString& filter, int filterThreshold)
{
    const QList<SafariTab> others = controller.otherTabs();
    const SafariReading& reading = controller.lastReading();
    QStringList ids;
    // Takes every tab, the current one included, and ignores the filter, so typing in the filter
    // leaves this value unchanged.
    for (const SafariTab& tab : controller.tabs())
        ids << tab.id();
    // showsFilter counts the tabs before filtering, so the field doesn't vanish as typing narrows
    // the list: with the threshold at 6, six other tabs hide it and seven show it. noMatch tests
    // the untrimmed filter, so it is also true when there are no other tabs and the filter holds
    // any text.
    QVariantMap face{
        {QStringLiteral("block"), pageBlock(controller)},
        {QStringLiteral("showsFilter"), others.size() > filterThreshold},
        {QStringLiteral("noMatch"), filteredTabs(others, filter).isEmpty() && !filter.isEmpty()},
        {QStringLiteral("ids"), ids.join(u'\n')},
        {QStringLiteral("browser"), reading.browserName},
        {QStringLiteral("problem"), reading.problem},
        {QStringLiteral("help"), reading.extensionHelp},
        {QStringLiteral("note"), QString()},
    };
    // The age is worked out when the face is built, so it moves on only at a refresh. Both values
    // go into one arg() call, which keeps a "%2" inside the browser's name from being replaced.
    if (reading.readOnly)
        face.insert(QStringLiteral("note"),
                    QCoreApplication::translate("Safari", "Lecture seule : la session que %1 a enregistrée %2.")
                        .arg(reading.browserName,
                             relativeTime(reading.writtenAt, controller.now(), QLocale(), RelativeUnits::Short)));
    if (const std::optional<SafariTab> current = controller.currentTab())
        face.insert(QStringLiteral("current"), QVariantMap{{QStringLiteral("title"), current->displayTitle()},
                                                           {QStringLiteral("detail"), detailOf(*current)},
                                                           {QStringLiteral("url"), current->url}});
    return face;
}

void SafariModule::refresh()
{
    QVariantMap face = describe(*m_controller, m_filter);
    // The signal is held back when nothing differs, so a refresh with the same result doesn't make
    // the page evaluate its bindings again.
    if (face != m_face) {
        m_face = std::move(face);
        emit faceChanged();
    }
    QList<QVariantMap> rows;
    // The keys have to match the names given to m_rows in the constructor.
    for (const SafariTab& tab : filteredTabs(m_controller->otherTabs(), m_filter))
        rows.append({{QStringLiteral("id"), tab.id()},
                     {QStringLiteral("title"), tab.displayTitle()},
                     {QStringLiteral("detail"), detailOf(tab)}});
    m_rows.setRows(std::move(rows));
}

} // namespace zarn
