#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

namespace zarn {

class X11Connection;

// Hears every key press on the desktop, wherever the focus is, without taking or altering it:
// XInput2 raw key-press events selected on the root window. Only the fact of a press is passed on;
// which key it was is never read. The tap has a connection of its own, because XInput2 selections
// on a window are kept per client: on a shared connection this one would replace the pointer
// monitor's.
class X11KeystrokeTap final : public QObject {
    Q_OBJECT
public:
    // A listening tap, or null when there is no display, the server lacks XInput 2 or it refuses
    // the selection.
    static std::unique_ptr<X11KeystrokeTap> create(std::function<void()> onKeyDown,
                                                   const QByteArray& displayName = {});
    ~X11KeystrokeTap() override;

    // Stops listening at once; the tap can then be deleted later.
    void stop();

    X11Connection& connection() const { return *m_connection; }

private:
    X11KeystrokeTap(std::unique_ptr<X11Connection> connection, uint8_t opcode, std::function<void()> onKeyDown);
    bool select(bool on);

    std::unique_ptr<X11Connection> m_connection;
    uint8_t m_opcode = 0;
    int m_subscription = 0;
    std::function<void()> m_onKeyDown;
};

} // namespace zarn
