#pragma once

#include "platform/HotKeyGrab.h"

#include <QObject>

#include <functional>

namespace zarn {

// The application's one global hot key, Alt+Space (Option+Space on the original keyboard). Each
// press calls onTrigger on the main thread; the delegate toggles the panel with it.
class HotKeyCenter : public QObject {
    Q_OBJECT
    // Whether the system accepted the key at the last registration.
    Q_PROPERTY(bool isRegistered READ isRegistered NOTIFY isRegisteredChanged)
public:
    explicit HotKeyCenter(HotKeyGrab& grab, QObject* parent = nullptr);
    ~HotKeyCenter() override;

    std::function<void()> onTrigger;

    bool isRegistered() const { return m_isRegistered; }

    // Installs the press handler (once) and asks for the key. Does nothing while the key is held.
    // After a refusal a second call asks for the key again but never adds a second handler.
    void registerHotKey();
    // Gives the key back and removes the handler.
    void unregisterHotKey();

signals:
    void isRegisteredChanged();

private:
    void setRegistered(bool registered);

    HotKeyGrab& m_grab;
    bool m_isRegistered = false;
    bool m_holdsKey = false;
};

} // namespace zarn
