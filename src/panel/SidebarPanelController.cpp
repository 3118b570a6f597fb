#include "panel/SidebarPanelController.h"

#include "panel/PanelLayout.h"
#include "panel/PanelEditingLink.h"
#include "panel/ScreenTools.h"
#include "platform/Defaults.h"
#include "platform/Logging.h"
#include "platform/Screens.h"
#include "registry/ModuleRegistry.h"
#include "services/DebugTrace.h"

#include <QQuickWindow>

namespace zarn {

SidebarPanelController::SidebarPanelController(Dependencies dependencies, QObject* parent)
    : QObject(parent), trace([](const QString& line) { debugLog(line); }), m_deps(std::move(dependencies)),
      m_search(m_deps.search)
{
    SidebarPresentation& p = m_presentation;
    p.setSearch(&m_search);
    p.setQuickActions(m_deps.quickActions);
    if (m_deps.keyboard.take && m_deps.keyboard.give) {
        m_editingLink = std::make_unique<PanelEditingLink>(PanelEditingLink::Dependencies{
            .clock = m_deps.clock,
            .presentation = p,
            .window = [this] { return dynamic_cast<QQuickWindow*>(m_window.get()); },
            .keyboard = m_deps.keyboard,
            .lastTyping = [this] { return m_window ? m_window->lastTyping() : std::nullopt; },
            .currentEvent = m_deps.currentEvent,
        });
        m_editingLink->onHoldChanged = [this](PanelHold hold, bool on) {
            if (onHoldChanged)
                onHoldChanged(hold, on);
        };
    }
    // The callbacks live in the presentation, which the controller owns: they never outlive it.
    p.onEditingChanged = [this](bool editing) {
        if (m_editingLink)
            m_editingLink->editingChanged(editing);
    };
    p.onPinnedChanged = [this](bool on) {
        if (onHoldChanged)
            onHoldChanged(PanelHold::Pin, on);
    };
    p.onFaceLockHoldChanged = [this](bool on) {
        if (onHoldChanged)
            onHoldChanged(PanelHold::FaceLock, on);
    };
    p.homeHeightRule = [this] { return panelContentHeight(); };
    p.onMoveEdge = [this](PanelEdge edge) {
        if (onMoveEdge)
            onMoveEdge(edge);
    };
    p.onArrangingChanged = [this](bool on) {
        if (m_editingLink)
            m_editingLink->syncKeyboard();
        if (onHoldChanged)
            onHoldChanged(PanelHold::Arranging, on);
    };
    // Restored before the writer is installed, so restoring never writes the key back.
    p.setOpenModuleID(m_deps.defaults.string(kLastModuleKey).value_or(QString()));
    p.onOpenModuleChanged = [this](const QString& id) {
        if (id.isEmpty())
            m_deps.defaults.remove(kLastModuleKey);
        else
            m_deps.defaults.set(kLastModuleKey, id);
    };

    // Whatever changes the depth changes the hover rectangle and the click area.
    const auto depthChanged = [this] {
        invalidateHover();
        if (m_window)
            m_window->updateActiveArea();
    };
    connect(&p, &SidebarPresentation::targetHeightChanged, this, depthChanged);
    connect(&p, &SidebarPresentation::isRevealedChanged, this, depthChanged);
    connect(&m_search, &SearchCenter::isSearchingChanged, &p, &SidebarPresentation::homeHeightInputsChanged);
    if (m_deps.quickActions)
        connect(m_deps.quickActions, &QuickActionCenter::pendingShareChanged, &p,
                &SidebarPresentation::homeHeightInputsChanged);
    connect(&m_deps.layout, &PanelLayout::orderChanged, &p, &SidebarPresentation::homeHeightInputsChanged);
    connect(&m_deps.layout, &PanelLayout::hiddenChanged, &p, &SidebarPresentation::homeHeightInputsChanged);
    connect(&m_deps.registry, &ModuleRegistry::modulesChanged, &p, &SidebarPresentation::homeHeightInputsChanged);
    connect(&m_deps.registry, &ModuleRegistry::pagesChanged, &p, &SidebarPresentation::homeHeightInputsChanged);
}

SidebarPanelController::~SidebarPanelController() = default;

PanelEdge SidebarPanelController::edge() const { return triggerEdge(m_deps.defaults); }

void SidebarPanelController::makeWindow()
{
    if (m_window)
        return;
    m_window = m_deps.makeWindow(edge(), m_presentation);
    m_window->isInteractive = [this] { return m_presentation.isRevealed(); };
    m_window->panelDepth = [this] { return visibleDepth(); };
    m_window->onDropTargeted = [this](bool targeted) { m_presentation.setDropTargeted(targeted); };
    m_window->onDropFiles = [this](const QList<QUrl>& urls) { dropFiles(urls); };
    m_window->onResignKey = [this] { windowDidResignKey(); };
    m_window->updateActiveArea();
}

void SidebarPanelController::warmUp()
{
    makeWindow();
    m_window->displayIfNeeded();
}

void SidebarPanelController::releaseWhileHidden()
{
    if (m_window)
        m_window->releaseWhileHidden();
}

void SidebarPanelController::presentPanel(const QRectF& screenFrame)
{
    m_teardownTask.cancel();
    if (onWillPresent)
        onWillPresent();
    makeWindow();
    m_presentation.setLanding(false);

    const PanelPlacement placement = placePanel(m_deps.screens.screens(), screenFrame, edge());
    m_presentation.setFusedCamera(placement.fusedCamera);
    m_presentation.setWingRoom(placement.wingRoom);
    m_window->setFrame(placement.window);

    // The content always starts from the hidden state; the reveal steps reveal it.
    m_presentation.setRevealed(false);
    m_search.clear();
    m_presentation.setSearchOpen(false);
    m_presentation.setLanguageMenuOpen(false);
    m_currentScreenFrame = screenFrame;
    invalidateHover();
    // Always, not only when the alpha reads below 1: at a fade's first frame it still reads 1, and
    // the fade left running took the panel back to invisible while it took clicks.
    m_window->setAlpha(1.0);
    m_window->clearFocus();
    m_window->orderFront();
    if (trace && debugTraceEnabled())
        trace(QStringLiteral("panneau : présenté — ") + statusLine());

    m_window->displayIfNeeded();
    revealStep(2);
}

// Two turns of the event loop let the window show its collapsed content first, so the reveal
// animates from the edge; then the content is revealed and, if the panel stays, the modules start.
void SidebarPanelController::revealStep(int yieldsLeft)
{
    if (yieldsLeft > 0) {
        m_revealTask = m_deps.clock.schedule(Duration::zero(), [this, yieldsLeft] { revealStep(yieldsLeft - 1); });
        return;
    }
    m_presentation.setRevealed(true);
    if (loadCatalog)
        loadCatalog();
    m_revealTask = m_deps.clock.schedule(kActivateDelay, [this] {
        if (m_presentation.isRevealed())
            activateModules();
    });
}

void SidebarPanelController::dismissPanel()
{
    m_revealTask.cancel();
    if (!m_window)
        return;
    m_presentation.setRevealed(false);
    m_presentation.setLanding(true);
    m_currentScreenFrame.reset();
    invalidateHover();
    m_presentation.setIsEditing(false);

    const bool reduced = m_deps.reducesMotion && m_deps.reducesMotion();
    const Duration landing = reduced ? kReducedLanding : kLanding;
    m_teardownTask = m_deps.clock.schedule(landing, [this] {
        m_window->animateAlpha(0, kFade);
        m_teardownTask = m_deps.clock.schedule(kFade, [this] { finishTeardown(); });
    });
}

void SidebarPanelController::finishTeardown()
{
    m_window->orderOut();
    m_presentation.setLanding(false);
    m_presentation.setIsEditing(false);
    m_presentation.setArranging(false);
    // The pin ends with the panel; its callback reports the end of the hold.
    m_presentation.setPinned(false);
    deactivateModules();
}

void SidebarPanelController::activateModules()
{
    m_modulesActive = true;
    m_deps.registry.activateAll();
}

void SidebarPanelController::deactivateModules()
{
    m_modulesActive = false;
    m_deps.registry.deactivateAll();
}

void SidebarPanelController::discardPanel()
{
    m_revealTask.cancel();
    m_teardownTask.cancel();
    m_presentation.setRevealed(false);
    m_presentation.setFusedCamera(std::nullopt);
    m_presentation.setWingRoom(std::nullopt);
    m_presentation.setLanding(false);
    m_currentScreenFrame.reset();
    invalidateHover();
    // The dismissal cut short above would have ended the modes and stopped the modules; without
    // this they stayed active with no panel on screen, and the pin kept its hold.
    m_presentation.setIsEditing(false);
    m_presentation.setArranging(false);
    m_presentation.setPinned(false);
    if (m_modulesActive)
        deactivateModules();
    if (m_window) {
        m_window->orderOut();
        // The edge can be changed from inside the panel (the tools' edge pill): the window is
        // deleted once the click that asked for it has been handled, never under its own handler.
        if (auto* object = dynamic_cast<QObject*>(m_window.get())) {
            object->deleteLater();
            static_cast<void>(m_window.release());
        } else {
            m_window.reset();
        }
    }
}

void SidebarPanelController::windowDidResignKey()
{
    m_presentation.setIsEditing(false);
    m_presentation.setArranging(false);
}

void SidebarPanelController::dropFiles(const QList<QUrl>& urls)
{
    const int count = addToShelf ? addToShelf(urls) : int(urls.size());
    m_presentation.setDroppedCount(count);
    m_presentation.setFileDropActive(true);
    // One reset for the latest drop: an older one must not hide the drop that is showing now.
    m_dropReset = m_deps.clock.schedule(kDropShown, [this] {
        m_presentation.setDroppedCount(0);
        m_presentation.setFileDropActive(false);
    });
}

std::optional<double> SidebarPanelController::panelContentHeight() const
{
    const SidebarPresentation& p = m_presentation;
    const QString open = p.openModuleID();
    const HomeHeightState state{
        .hasSession = p.hasSession(),
        .isRunningWithoutAccount = p.isRunningWithoutAccount(),
        .hasPendingShare = m_deps.quickActions && m_deps.quickActions->hasPendingShare(),
        .isFileDropActive = p.isFileDropActive(),
        .isLanguageMenuOpen = p.isLanguageMenuOpen(),
        .isArranging = p.isArranging(),
        .isPageOpen = !open.isEmpty() && m_deps.registry.moduleWithID(open) != nullptr,
        // An open field with nothing typed in it keeps the home's height; a query gives the page's.
        .isSearching = m_search.isSearching(),
    };
    QList<ModuleDescriptor> modules;
    for (const ZarnModule* module : m_deps.registry.modules())
        modules << module->descriptor();
    return zarn::homeHeight(state, modules, m_deps.layout, homePlanner);
}

double SidebarPanelController::visibleDepth() const
{
    return zarn::visibleDepth(panelContentHeight(), m_presentation.fusedCamera());
}

QRectF SidebarPanelController::hoverRectFor(const QRectF& screenFrame) const
{
    return zarn::hoverRect(m_deps.screens.screens(), screenFrame, edge(), visibleDepth());
}

QRectF SidebarPanelController::hoverRect()
{
    if (!m_cachedHoverRect && m_currentScreenFrame)
        m_cachedHoverRect = hoverRectFor(*m_currentScreenFrame);
    return m_cachedHoverRect.value_or(QRectF());
}

void SidebarPanelController::auditEditing(bool pointerAway)
{
    if (m_editingLink)
        m_editingLink->audit(pointerAway);
}

QString SidebarPanelController::statusLine() const
{
    if (!m_window)
        return QStringLiteral("aucune fenêtre");
    const auto word = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    // Windows of the panel show on every desktop, so the panel is always on the active one.
    return QStringLiteral("présenté %1, visible %2, bureau actif %3, masqué %4")
        .arg(word(m_currentScreenFrame.has_value()), word(m_window->isVisible()), word(true),
             word(isApplicationHidden()));
}

} // namespace zarn
