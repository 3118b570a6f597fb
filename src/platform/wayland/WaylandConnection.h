#pragma once

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct zwlr_data_control_manager_v1;
struct zwlr_layer_shell_v1;
struct zwp_relative_pointer_manager_v1;
class QKeyEvent;
class QSocketNotifier;

namespace zarn {

class WaylandLayerSurface;

// Where a pointer is taken to be when it left this client's surfaces for a place nobody told:
// off every screen (y-down logical pixels).
inline constexpr QPointF kElsewhere{-1.0e6, -1.0e6};

// What the pointer did over one of this client's surfaces. Wayland tells a client where the pointer
// is only while it is over one of its own surfaces.
struct WaylandPointerEvent {
    enum class Kind { Entered, Moved, Left, ButtonPressed, ButtonReleased, Scrolled };
    Kind kind = Kind::Moved;
    WaylandLayerSurface* surface = nullptr;
    // Surface-local and desktop positions (y-down logical pixels). On leaving: where the last
    // movement took the pointer, or `kElsewhere` when nothing told (a jump, the device gone). A
    // movement that takes the pointer off the surface carries where it goes.
    QPointF local;
    QPointF global;
    // The device's movement (y-down), also while the pointer is pinned at a screen edge when the
    // compositor offers relative motion; otherwise the change of position.
    double deltaX = 0;
    double deltaY = 0;
    // The Linux button code (BTN_LEFT 0x110, BTN_RIGHT 0x111, BTN_MIDDLE 0x112).
    quint32 button = 0;
    // Scrolling, in the compositor's units (vertical, horizontal).
    double scrollY = 0;
    double scrollX = 0;
};

// Sends what the pointer did over a surface to the window drawn there, as Qt's own events with the
// surface-local and desktop positions; `buttons` holds the buttons down between calls.
void sendPointerEvent(QObject* window, const WaylandPointerEvent& event, Qt::MouseButtons& buttons);

// The client's own connection to the session's compositor, beside Qt's: the globals the panel,
// the edge and the clipboard watch need, the seat's pointer and keyboard routed to the surfaces
// that made them, and its socket read on the main thread.
class WaylandConnection final : public QObject {
    Q_OBJECT
public:
    // Connects to the compositor that WAYLAND_DISPLAY names and learns its globals; null, with
    // the reason in `problem`, when there is none or it can't be reached.
    static std::unique_ptr<WaylandConnection> open(QString* problem = nullptr);
    ~WaylandConnection() override;
    // Whether the session's compositor offers the layer shell, asked on a short connection of its
    // own before anything else of the application connects; none without a compositor.
    static std::optional<bool> offersLayerShell();

    wl_display* display() const { return m_display; }
    wl_compositor* compositor() const { return m_compositor; }
    wl_shm* shm() const { return m_shm; }
    wl_seat* seat() const { return m_seat; }
    zwlr_layer_shell_v1* layerShell() const { return m_layerShell; }
    zwlr_data_control_manager_v1* dataControl() const { return m_dataControl; }
    bool hasRelativePointer() const { return m_relativeManager != nullptr; }
    // The output of that name (the connector, as Qt names its screens); null when unknown, which
    // lets the compositor choose.
    wl_output* output(const QString& name) const;
    QStringList outputNames() const;
    // Whether the connection still works; it ends for good when the compositor goes.
    bool isAlive() const { return m_display != nullptr && !m_broken; }

    // Sends what was asked for; done after every batch of requests.
    void flush();
    // Waits until the compositor has handled every request so far; false when it has gone.
    bool roundTrip();

    // Surfaces register here so that the seat's events reach them.
    void attach(wl_surface* surface, WaylandLayerSurface* owner);
    void detach(wl_surface* surface);

    // Every pointer event over any of this client's surfaces, after the surface's own handler.
    std::function<void(const WaylandPointerEvent&)> onPointer;
    // The desktop position of the pointer when last seen (y-down); none before that and once it
    // left this client's surfaces for a place nobody told.
    std::optional<QPointF> lastPointer() const { return m_lastGlobal; }
    // Whether the pointer is over one of this client's surfaces now.
    bool pointerIsOver() const { return m_pointerSurface != nullptr; }

signals:
    // The compositor went away or broke the connection.
    void lost();

private:
    WaylandConnection() = default;
    struct Seat;
    friend struct Seat;
    struct Registry;
    friend struct Registry;
    void bindGlobal(wl_registry* registry, quint32 name, const char* interface, quint32 version);
    void removeGlobal(quint32 name);
    void dispatch();
    void deliverPointer(WaylandPointerEvent event);
    void deliverLeave(std::optional<QPointF> goingTo);
    // A leave that nothing read with it explained: the pointer is out of sight.
    void settleLeave();
    void deliverKey(QKeyEvent& event);
    void deliverKeyboardFocus(wl_surface* surface, bool focused);

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    wl_compositor* m_compositor = nullptr;
    wl_shm* m_shm = nullptr;
    wl_seat* m_seat = nullptr;
    zwlr_layer_shell_v1* m_layerShell = nullptr;
    zwlr_data_control_manager_v1* m_dataControl = nullptr;
    zwp_relative_pointer_manager_v1* m_relativeManager = nullptr;
    struct Output {
        wl_output* output = nullptr;
        quint32 globalName = 0;
        QString name;
    };
    std::vector<std::unique_ptr<Output>> m_outputs;
    std::unique_ptr<Seat> m_seatState;
    QHash<wl_surface*, WaylandLayerSurface*> m_owners;
    WaylandLayerSurface* m_pointerSurface = nullptr;
    WaylandLayerSurface* m_keyboardSurface = nullptr;
    std::optional<QPointF> m_lastGlobal;
    QSocketNotifier* m_notifier = nullptr;
    bool m_broken = false;
};

} // namespace zarn
