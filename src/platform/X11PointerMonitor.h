#pragma once

#include "platform/PointerMonitor.h"

#include <QObject>
#include <QRectF>

#include <functional>
#include <map>

namespace zarn {

class X11Connection;

// Pointer events of the whole desktop from XInput 2 raw events on the root window. Raw motion keeps
// reporting the device's movement while the pointer is pinned at a screen edge, and since XI 2.1
// it arrives even while another client grabs the pointer (a drag in progress). Raw events carry no
// position: a move's location is the last position read from the server moved by the movement
// since, so moves cost no round trip; a click reads the pointer and asks which window is under it.
class X11PointerMonitor final : public QObject, public PointerMonitor, public PointerState {
    Q_OBJECT
public:
    // `mainScreen` answers the main screen's y-down geometry, for the y-up conversion.
    X11PointerMonitor(X11Connection& connection, std::function<QRectF()> mainScreen, QObject* parent = nullptr);
    ~X11PointerMonitor() override;

    // Whether the server offers XInput 2.2; without it the monitor reports nothing.
    bool isAvailable() const { return m_opcode != 0; }

    void start(PointerEventMask mask, Handler handler) override;
    void stop() override;
    bool isRunning() const override { return m_subscription != 0; }

    std::optional<QPointF> location() const override;
    // The pointer's place to compare with the location of the move being handled, or none while
    // other moves wait behind it: the server's pointer may then be ahead of that move by their
    // movement, and the two would differ by the lag, not by a fault of the estimate.
    std::optional<QPointF> locationOfLatestMove() const;
    bool isLeftButtonDown() const override;

    // How many times this monitor waited for the server's answer (round trips), for measurement.
    qint64 roundTrips() const { return m_roundTrips; }

private:
    // A relative step at least this long (pixels, on either axis) may be an absolute move.
    static constexpr double kLargeStep = 64;
    // A pause between moves (server milliseconds) after which the pointer is read again.
    static constexpr uint32_t kRest = 50;
    struct Pointer {
        QPointF yDown;
        uint16_t buttons;
        // No move waited to be handled before the request nor after the answer: the place is
        // where the last move handled left the pointer.
        bool current;
    };
    std::optional<Pointer> queryPointer() const;
    void handle(const void* event);
    bool isAbsolute(uint16_t sourceId);
    bool mayBePlace(double dx, double dy) const;
    QPointF movementOfLargeStep(QPointF values);
    void select(bool on);
    QPointF clampToDesktop(QPointF yDown) const;
    static QWindow* ownWindowAt(QPointF yDown);

    X11Connection& m_connection;
    std::function<QRectF()> m_mainScreen;
    uint8_t m_opcode = 0;
    int m_subscription = 0;
    PointerEventMask m_mask;
    Handler m_handler;
    uint32_t m_buttonsHeld = 0; // bit n: button n is down
    std::map<uint16_t, bool> m_absoluteSources;
    // Where the pointer is (y-down pixels): read from the server when it is asked, moved by the
    // raw events' movement in between.
    mutable std::optional<QPointF> m_estimate;
    // The server's time of the last move.
    std::optional<uint32_t> m_lastMotion;
    mutable qint64 m_roundTrips = 0;
};

} // namespace zarn
