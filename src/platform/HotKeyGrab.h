#pragma once

#include <functional>
#include <memory>

namespace zarn {

class X11Connection;

// The platform's global hot key: Alt+Space, wherever the keyboard focus is. Two steps, as the
// centre uses them: a handler that receives presses, and the key registration itself, which the
// system may refuse (another client already owns the key).
class HotKeyGrab {
public:
    virtual ~HotKeyGrab() = default;

    // Starts delivering presses of the registered key to onPress, on the main thread.
    virtual void installHandler(std::function<void()> onPress) = 0;
    virtual void removeHandler() = 0;
    virtual bool hasHandler() const = 0;

    // Asks for the key; false when the system refuses it.
    virtual bool registerKey() = 0;
    virtual void unregisterKey() = 0;
};

// A key as a passive key grab on the root window, also with Caps Lock and Num Lock on, since X
// matches modifier states exactly. A grab the server refuses (BadAccess) leaves nothing grabbed.
class X11HotKeyGrab final : public HotKeyGrab {
public:
    // Alt+Space, the hot key; Escape alone, which closes a panel opened away from the pointer.
    enum class Key { AltSpace, Escape };
    explicit X11HotKeyGrab(X11Connection& connection, Key key = Key::AltSpace);
    ~X11HotKeyGrab() override;

    void installHandler(std::function<void()> onPress) override;
    void removeHandler() override;
    bool hasHandler() const override { return m_subscription != 0; }
    bool registerKey() override;
    void unregisterKey() override;

private:
    struct Grab;
    X11Connection& m_connection;
    Key m_key;
    int m_subscription = 0;
    std::unique_ptr<Grab> m_grab;
};

} // namespace zarn
