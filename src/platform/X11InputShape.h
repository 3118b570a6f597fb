#pragma once

#include <QList>
#include <QRect>

#include <optional>

namespace zarn {

class X11Connection;

// The input region of a window (X SHAPE, input kind): pointer events outside it go to whatever lies
// beneath, as if the window were not there. The panel window keeps it on the live panel, so its
// transparent margin and its closed state let every click through.
class X11InputShape {
public:
    explicit X11InputShape(X11Connection& connection);

    // Whether the server offers the SHAPE extension (1.1 or later).
    bool isAvailable() const { return m_available; }
    // Sets the region of `window` to the rectangles, in window pixels (y-down); an empty list makes
    // the window take no pointer input at all. Answers false without the extension.
    bool setInputRegion(quint32 window, const QList<QRect>& rects);
    // The window's current input region, or none when it can't be read.
    std::optional<QList<QRect>> inputRegion(quint32 window) const;

    // The drawn outline of `window` (X SHAPE, bounding kind): outside it nothing of the window is
    // drawn, so without a compositor its transparent parts show what lies beneath instead of black.
    // An empty list draws nothing. Answers false without the extension.
    bool setBoundingRegion(quint32 window, const QList<QRect>& rects);
    std::optional<QList<QRect>> boundingRegion(quint32 window) const;
    // Whether a compositor owns the screen's "_NET_WM_CM_S<n>" selection: it then blends
    // transparent windows itself and no bounding outline is needed.
    bool hasCompositor() const;

private:
    bool setRegion(quint32 window, const QList<QRect>& rects, uint8_t kind);
    std::optional<QList<QRect>> region(quint32 window, uint8_t kind) const;
    X11Connection& m_connection;
    bool m_available = false;
};

} // namespace zarn
