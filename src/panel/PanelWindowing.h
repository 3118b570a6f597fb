#pragma once

#include "panel/PanelTypes.h"
#include "platform/Clock.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QUrl>

#include <functional>
#include <optional>

namespace zarn {

// The panel window as the panel controller drives it: placed, shown without activating anything,
// faded and ordered out. Its content decides which clicks and file drops belong to the panel; the
// controller fills the four callbacks that tell it how. Main thread only.
class PanelWindowing {
public:
    virtual ~PanelWindowing() = default;

    // Places the window; `frame` is in the panel's y-up screen points.
    virtual void setFrame(const QRectF& frame) = 0;
    virtual QRectF frame() const = 0;
    // Brings the window to the front without activating the application or taking the keyboard.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;
    virtual bool isKeyWindow() const = 0;
    virtual double alpha() const = 0;
    // Sets the alpha at once, stopping a fade that is running.
    virtual void setAlpha(double alpha) = 0;
    // Fades the window's alpha to `alpha` over `duration`, easing out; the controller waits on its
    // own clock for the end, so this only draws.
    virtual void animateAlpha(double alpha, Duration duration) = 0;
    // Lays out and draws what needs it now, before the window is shown.
    virtual void displayIfNeeded() = 0;
    // No item keeps the keyboard focus.
    virtual void clearFocus() = 0;
    // The depth of the visible panel changed (or whether it takes clicks): the click area follows.
    virtual void updateActiveArea() = 0;
    // When a key was last pressed in the window; none before the first.
    virtual std::optional<Instant> lastTyping() const = 0;
    // Gives back what the window holds only for drawing (script garbage, unused types, caches, free
    // heap) while it is hidden; nothing while it is shown.
    virtual void releaseWhileHidden() {}

    // Whether the panel takes clicks and drops at all (the presentation's isRevealed).
    std::function<bool()> isInteractive = [] { return true; };
    // The depth of the visible panel from the screen edge; unlimited by default.
    std::function<double()> panelDepth = [] { return std::numeric_limits<double>::infinity(); };
    // A file drag is over the panel's active area (true) or left it (false).
    std::function<void(bool)> onDropTargeted = [](bool) {};
    // Files were dropped inside the active area.
    std::function<void(const QList<QUrl>&)> onDropFiles = [](const QList<QUrl>&) {};
    // The window lost the keyboard: another application or window took it, or it was handed back.
    std::function<void()> onResignKey = [] {};
};

// The rectangle of a panel window of `windowSize` in which clicks and drops count, in window-local
// y-up points: the content less the bleed, hugging the screen edge, as deep as the visible panel.
QRectF panelActiveRect(PanelEdge edge, QSizeF windowSize, double depth);

} // namespace zarn
