#pragma once

#include "platform/HotKeyGrab.h"
#include "platform/wayland/PortalRequests.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace zarn {

// The hot key of a Wayland session: no compositor lets a client grab a key for the whole desktop,
// but desktops that offer the GlobalShortcuts portal (KDE Plasma, recent GNOME) bind one for it, the
// user confirming or choosing the key. Registration is asynchronous: it asks the portal for a
// session and the shortcut, and reports where it stands through `onStateChanged`. Without the portal,
// or when it refuses, the key stays unbound and a second launch with --toggle stands in.
class PortalHotKeyGrab final : public QObject, public HotKeyGrab {
    Q_OBJECT
public:
    enum class State { Unbound, Asking, Bound };
    static constexpr const char* kShortcutId = "toggle-panel";

    explicit PortalHotKeyGrab(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~PortalHotKeyGrab() override;

    void installHandler(std::function<void()> onPress) override { m_onPress = std::move(onPress); }
    void removeHandler() override { m_onPress = nullptr; }
    bool hasHandler() const override { return bool(m_onPress); }
    // Starts asking the portal; true while the answer may still bind the key.
    bool registerKey() override;
    void unregisterKey() override;

    State state() const { return m_state; }
    // The key as the desktop describes it once bound ("Alt+Space"); empty before.
    QString trigger() const { return m_trigger; }
    // Why the key is unbound, when the portal said so.
    QString problem() const { return m_problem; }
    std::function<void()> onStateChanged;

private slots:
    void onActivated(const QDBusMessage& message);

private:
    void setState(State state, const QString& problem = {});
    void bind();

    PortalRequests m_requests;
    QDBusConnection& m_bus;
    std::function<void()> m_onPress;
    State m_state = State::Unbound;
    QString m_session;
    QString m_trigger;
    QString m_problem;
};

} // namespace zarn
