#pragma once

#include "platform/wayland/WaylandConnection.h"

#include <QImage>
#include <QList>
#include <QRect>

#include <functional>
#include <optional>

struct wl_callback;
struct wl_surface;
struct zwlr_layer_surface_v1;
class QWindow;

namespace zarn {

// One surface of the compositor's overlay layer, above every window and full-screen application,
// placed at a desktop rectangle on one output and reserving no room. It draws the pictures it is
// given from shared memory, takes the pointer only inside its input region, and the keyboard on
// demand when asked to. Hidden, it has no surface at all. Main thread only.
class WaylandLayerSurface {
public:
    WaylandLayerSurface(WaylandConnection& connection, QString nameSpace);
    ~WaylandLayerSurface();
    WaylandLayerSurface(const WaylandLayerSurface&) = delete;
    WaylandLayerSurface& operator=(const WaylandLayerSurface&) = delete;

    // Places the surface at `rect` (desktop y-down logical pixels) on the screen whose geometry is
    // `screen`, the output of that name (none known: the compositor chooses).
    void place(const QRect& rect, const QRect& screen, const QString& output);
    // Places the surface at `rect` on the screen that holds most of it.
    void place(const QRect& rect);
    QRect geometry() const { return m_rect; }
    // Where the pointer counts, in surface-local pixels; none: the whole surface; empty: nowhere.
    void setInputRegion(std::optional<QList<QRect>> region);
    // Whether the surface takes the keyboard when clicked. A compositor that can't give it on
    // demand (layer shell before version 4) is asked for it only from the click until the pointer
    // leaves or the surface hides: a surface shown under a passing pointer never takes the keyboard
    // from the application that has it.
    void setKeyboardInteractive(bool interactive);
    // Whether the keyboard is asked for now.
    bool asksKeyboard() const;
    // Asks for the keyboard at once, as a click would give it, until the surface hides: for a
    // surface opened from a menu or a key, where the keyboard is what closes it.
    void takeKeyboard();

    // Shows `image`, drawn at the surface's size and faded to `opacity` (0 to 1); the first picture
    // maps the surface. The image is read when it goes to the compositor, at once when a buffer is
    // free: until then it is kept as a shared copy, which a caller drawing into its image meanwhile
    // makes Qt copy once.
    void present(const QImage& image, double opacity = 1);
    // Shows nothing, its surface gone; the next picture maps it again.
    void hide();
    bool isShown() const { return m_surface != nullptr; }
    // Whether the compositor has the surface's first picture.
    bool isMapped() const { return m_mapped; }
    // Whether a picture can go now (the compositor drew the last one).
    bool isReadyForFrame() const { return !m_frame; }

    // Whether the pointer at `local` (surface-local) is over the surface's input region.
    bool takesPointerAt(QPointF local) const;
    // `local` (surface-local) held inside the screen the surface is on, as a pointer is.
    QPointF keptOnScreen(QPointF local) const;
    // What the pointer did over the surface, before its handlers hear of it.
    void pointerEvent(WaylandPointerEvent::Kind kind);
    // The keyboard came to the surface or left it, before its handler hears of it.
    void keyboardFocus(bool focused);

    // The window whose scene the surface shows, if any: pointer events over it are the
    // application's own.
    QWindow* window = nullptr;
    std::function<void(const WaylandPointerEvent&)> onPointer;
    std::function<void(QKeyEvent&)> onKey;
    std::function<void(bool)> onKeyboardFocus;
    // The compositor drew the last picture: the next one may go.
    std::function<void()> onFrame;
    // The compositor closed the surface (its output went away).
    std::function<void()> onClosed;

private:
    struct Buffer;
    struct Listeners;
    void create();
    void destroy();
    void applyPlacement();
    void applyInputRegion();
    void draw();
    Buffer* freeBuffer(QSize size);

    WaylandConnection& m_connection;
    QString m_nameSpace;
    QRect m_rect;
    QRect m_screen;
    QString m_output;
    std::optional<QList<QRect>> m_input;
    bool m_keyboard = false;
    // Clicked while shown by a compositor that can't give the keyboard on demand.
    bool m_clicked = false;
    // Asked for the keyboard until the compositor gives it.
    bool m_taking = false;
    wl_surface* m_surface = nullptr;
    zwlr_layer_surface_v1* m_layer = nullptr;
    wl_callback* m_frame = nullptr;
    bool m_configured = false;
    bool m_mapped = false;
    QImage m_pending;
    double m_pendingOpacity = 1;
    std::vector<std::unique_ptr<Buffer>> m_buffers;
};

} // namespace zarn
