#pragma once

#include <functional>

namespace zarn {

// Tells its owner that a key was pressed anywhere on the desktop, without seeing or altering the key.
class KeystrokeSource {
public:
    virtual ~KeystrokeSource() = default;
    // Whether a tap is installed now.
    virtual bool isArmed() const = 0;
    // Replaces the handler and listens when allowed.
    virtual void start(std::function<void()> onKeystroke) = 0;
    // Stops listening and forgets the handler.
    virtual void stop() = 0;
    // Listens or not while keeping the handler.
    virtual void setListening(bool listening) = 0;
};

// The keyboard of this desktop. Main thread; the handler runs on the main thread once per key-down
// and must be quick.
class KeyboardKeystrokes final : public KeystrokeSource {
public:
    // Removes a tap.
    using Disarm = std::function<void()>;
    // Installs a tap that calls the handler; an empty Disarm when no tap could be made.
    using Arm = std::function<Disarm(std::function<void()> handler)>;

    // By default, listening is allowed when the X server grants raw key events, and the tap is an
    // X11KeystrokeTap.
    explicit KeyboardKeystrokes(std::function<bool()> canListen = {}, Arm arm = {});
    ~KeyboardKeystrokes() override;

    bool isArmed() const override { return bool(m_disarm); }
    void start(std::function<void()> onKeystroke) override;
    void stop() override;
    void setListening(bool listening) override;

    static bool x11CanListen();
    static Disarm armX11Tap(std::function<void()> handler);

private:
    void arm();
    void disarm();

    std::function<void()> m_onKeystroke;
    Disarm m_disarm;
    std::function<bool()> m_canListen;
    Arm m_arm;
};

} // namespace zarn
