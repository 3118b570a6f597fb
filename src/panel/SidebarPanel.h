#pragma once

#include "panel/PanelWindowing.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>

class QPropertyAnimation;
class QQmlEngine;
class QQuickRenderControl;

namespace zarn {

class Clock;
class ModuleRegistry;
class MotionValue;
class ScreenSource;
class SidebarPresentation;
class X11InputShape;

// The panel's one floating window: frameless, above every other window, never activated when shown
// and taking no part in the window manager's focus cycle. It is larger than the visible panel by
// the bleed; only the active rectangle (the visible panel, and only while it is revealed) takes
// clicks and file drops. On X11 the window's input shape follows that rectangle, so clicks anywhere
// else reach the windows beneath. Main thread only.
class SidebarPanel final : public QQuickWindow, public PanelWindowing {
    Q_OBJECT
    // Whether the panel has the keyboard: its window is active (X11), or the compositor gave the
    // keyboard to the surface that shows it (Wayland, where Qt never sees the window active).
    Q_PROPERTY(bool hasKeyboard READ isKeyWindow NOTIFY hasKeyboardChanged)
public:
    // How long the view of a page left open stays made once the panel is hidden: a quick return
    // finds it as it was; after this the page is made again at the next reveal.
    static constexpr Duration kPageViewKept = 60s;

    struct Environment {
        Clock& clock;
        // For the conversion of the panel's y-up points to the desktop's pixels.
        ScreenSource& screens;
        // The input shape of X11; null elsewhere (clicks outside the active rectangle are then
        // swallowed by the window instead of passing through).
        X11InputShape* inputShape = nullptr;
        // The home page's view and its properties besides the registry and the presentation; the
        // panel itself knows no home. Empty: the home stays empty.
        QUrl homeView = {};
        QVariantMap homeProperties = {};
        // The view laid over the content during a file drop; empty: none.
        QUrl dropTargetView = {};
        // The sign-in view that stands in for the content while the account's gate is closed, and
        // its properties besides the presentation; empty: nothing stands in.
        QUrl signInView = {};
        QVariantMap signInProperties = {};
        // Draws the scene for a host of its own (a layer surface of a Wayland compositor) in place
        // of a window of Qt's: Qt then never shows the window, and the host says whether it is
        // shown and has the keyboard. Null: an ordinary window.
        QQuickRenderControl* renderControl = nullptr;
    };
    SidebarPanel(Environment environment, PanelEdge edge);
    ~SidebarPanel() override;

    // The file of the root view's type, for loading it ahead of the window.
    static QUrl rootViewFile();

    // Loads the panel's root view with the presentation and the registry. Answers the engine's
    // errors, empty when it loaded.
    QString load(QQmlEngine& engine, SidebarPresentation& presentation, ModuleRegistry& registry);
    QQuickItem* rootView() const { return m_root; }
    PanelEdge edge() const { return m_edge; }
    // The active rectangle in window pixels (y-down); empty while the panel takes no input.
    QRect activeArea() const { return m_activeArea; }

    // PanelWindowing
    void setFrame(const QRectF& frame) override;
    QRectF frame() const override;
    void orderFront() override;
    void orderOut() override;
    bool isVisible() const override { return m_env.renderControl ? m_hostedShown : QQuickWindow::isVisible(); }
    bool isKeyWindow() const override { return m_env.renderControl ? m_hostedKey : isActive(); }
    double alpha() const override { return opacity(); }
    void setAlpha(double alpha) override;
    void animateAlpha(double alpha, Duration duration) override;
    void displayIfNeeded() override;
    void clearFocus() override;
    void updateActiveArea() override;
    std::optional<Instant> lastTyping() const override { return m_lastTyping; }
    void releaseWhileHidden() override;

    // The host gave the keyboard to the scene it shows, or took it away.
    void setHostedKey(bool key);

    // Makes the panel window of an edge with its root view loaded: the controller's window factory.
    static std::unique_ptr<PanelWindowing> make(Environment environment, QQmlEngine& engine, PanelEdge edge,
                                                SidebarPresentation& presentation, ModuleRegistry& registry);

signals:
    void hasKeyboardChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isInside(QPointF windowPoint) const;
    bool handleDrag(QEvent* event);
    void keepWorkersWhileDrawing();
    void endWorkersAfter(Duration wait);
    void followSlide();
    bool holdsHover(QEvent* event);

    Environment m_env;
    PanelEdge m_edge;
    QPointer<QQuickItem> m_root;
    QRect m_activeArea;
    std::optional<QRect> m_shapedArea;
    std::optional<Instant> m_lastTyping;
    bool m_dragCarriesFiles = false;
    bool m_hostedShown = false;
    bool m_hostedKey = false;
    QPointer<QPropertyAnimation> m_fade;
    Scheduled m_release;
    Scheduled m_pageRelease;
    // Qt's pool keeps its workers while frames come (see keepIdleWorkersFor).
    std::optional<Instant> m_lastFrame;
    Scheduled m_workersEnd;
    // The body's and the content's motions; while either runs, the panel slides (see holdsHover).
    QList<QPointer<MotionValue>> m_slideMotions;
    bool m_sliding = false;
    // Where the pointer rests over the window, hover held back until the slide lands.
    std::optional<std::pair<QPointF, QPointF>> m_heldHover;
};

} // namespace zarn
