#pragma once

#include "panel/KeyboardHandBack.h"
#include "panel/PanelFrameRules.h"
#include "panel/PanelTypes.h"
#include "panel/PanelWindowing.h"
#include "panel/RevealCoordinator.h"
#include "panel/SearchCenter.h"
#include "panel/SidebarPresentation.h"
#include "platform/Clock.h"
#include "platform/CurrentEvent.h"

#include <QObject>
#include <QRectF>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class Defaults;
class ModuleRegistry;
class PanelEditingLink;
class PanelLayout;
class ScreenSource;

// Owns the panel window and carries out its presentations and dismissals: places it on the screen
// the reveal coordinator names, reveals its content, activates the modules once the panel has
// stayed up a moment, lands it back into the edge, fades it out and deactivates the modules. It
// keeps the panel's presentation and reports the holds it raises. Main thread only.
class SidebarPanelController final : public QObject, public PanelPresenting {
    Q_OBJECT
public:
    // Waits of a presentation and a dismissal.
    static constexpr Duration kActivateDelay = 560ms;
    static constexpr Duration kLanding = 370ms;
    static constexpr Duration kReducedLanding = 170ms;
    static constexpr Duration kFade = 130ms;
    static constexpr Duration kDropShown = 1400ms;
    static inline const QString kLastModuleKey = QStringLiteral("panel.lastModule");

    struct Dependencies {
        Clock& clock;
        Defaults& defaults;
        ScreenSource& screens;
        ModuleRegistry& registry;
        // The saved home layout.
        PanelLayout& layout;
        // Makes the window for an edge (bottom or top), its content bound to the presentation.
        std::function<std::unique_ptr<PanelWindowing>(PanelEdge edge, SidebarPresentation& presentation)> makeWindow;
        // Whether the desktop asks to reduce motion, read at each dismissal.
        std::function<bool()> reducesMotion = {};
        // How the panel takes the keyboard for a field and gives it back. Without it the panel
        // keeps no typing hold and never takes the keyboard.
        PanelKeyboardGrant keyboard = {};
        // The kind of the input event being handled, for the editing link.
        std::function<InputEventKind()> currentEvent = {};
        // The stores the panel's search reads; none by default.
        SearchSources search = {};
        // The application's quick actions, which the panel's views reach; none outside it.
        QuickActionCenter* quickActions = nullptr;
    };
    explicit SidebarPanelController(Dependencies dependencies, QObject* parent = nullptr);
    ~SidebarPanelController() override;

    SidebarPresentation& presentation() { return m_presentation; }
    SearchCenter& search() { return m_search; }
    // Follows editing in the panel: none without a keyboard grant.
    PanelEditingLink* editingLink() const { return m_editingLink.get(); }
    PanelWindowing* window() const { return m_window.get(); }
    bool areModulesActive() const { return m_modulesActive; }

    // Outgoing callbacks, filled by the application delegate.
    std::function<void(PanelHold, bool)> onHoldChanged;
    std::function<void(const QString&)> onActionAnnounced;
    std::function<void(PanelEdge)> onMoveEdge;
    std::function<void()> onWillPresent;
    // Loads the app catalog once the panel is revealed (it does its work only once).
    std::function<void()> loadCatalog;
    // Hands dropped files to the shelf; answers how many it took. Without a shelf, all of them.
    std::function<int(const QList<QUrl>&)> addToShelf;
    // The home grid's heights of an arrangement, for the home height.
    HomePlanner homePlanner;
    // Writes one trace line; the debug trace by default.
    std::function<void(const QString&)> trace;

    // Creates the window and draws its content once, without showing it.
    void warmUp();
    // Lets a hidden window give back what it holds only for drawing (after the launch's warm-up).
    void releaseWhileHidden();
    // Throws the window away at once (after an edge change); the next presentation builds a new one.
    void discardPanel();
    // The panel's window stopped being the key window.
    void windowDidResignKey();
    // The hover rectangle of a screen for the current depth.
    QRectF hoverRectFor(const QRectF& screenFrame) const;
    // The home height rule: none when something other than the home sets the panel's depth.
    std::optional<double> panelContentHeight() const;
    // The visible depth the window's click area follows.
    double visibleDepth() const;
    // Files dropped on the panel.
    void dropFiles(const QList<QUrl>& urls);

    // PanelPresenting
    void presentPanel(const QRectF& screenFrame) override;
    void dismissPanel() override;
    bool hasWindow() const override { return bool(m_window); }
    bool isWindowVisible() const override { return m_window && m_window->isVisible(); }
    bool isKeyWindow() const override { return m_window && m_window->isKeyWindow(); }
    // No desktop here hides a whole application.
    bool isApplicationHidden() const override { return false; }
    std::optional<QRectF> currentScreenFrame() const override { return m_currentScreenFrame; }
    QRectF hoverRect() override;
    void auditEditing(bool pointerAway) override;
    QString statusLine() const override;

private:
    void makeWindow();
    void revealStep(int yieldsLeft);
    void finishTeardown();
    void activateModules();
    void deactivateModules();
    void invalidateHover() { m_cachedHoverRect.reset(); }
    PanelEdge edge() const;

    Dependencies m_deps;
    // Before the presentation, which points to it.
    SearchCenter m_search;
    SidebarPresentation m_presentation;
    std::unique_ptr<PanelEditingLink> m_editingLink;
    std::unique_ptr<PanelWindowing> m_window;
    std::optional<QRectF> m_currentScreenFrame;
    std::optional<QRectF> m_cachedHoverRect;
    // The reveal and teardown steps still to run; cancelling the handle stops the sequence.
    Scheduled m_revealTask;
    Scheduled m_teardownTask;
    Scheduled m_dropReset;
    bool m_modulesActive = false;
};

} // namespace zarn
