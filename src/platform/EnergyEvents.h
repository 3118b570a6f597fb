#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

namespace zarn {

// What the system says about energy: power-saving mode, screens going to sleep and waking, the
// login session losing and regaining the foreground. Signals come on the main thread while started.
class EnergyEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    // Whether the system asks applications to save power now.
    virtual bool isLowPowerModeEnabled() const = 0;

signals:
    void powerStateChanged();
    void screensDidSleep();
    void screensDidWake();
    // The machine woke from sleep.
    void didWake();
    void sessionDidResignActive();
    void sessionDidBecomeActive();
};

// The Linux desktop's answers over D-Bus:
// - power-profiles-daemon's "ActiveProfile" (system bus): "power-saver" is low-power mode;
// - logind's PrepareForSleep (system bus) and the freedesktop screen saver's ActiveChanged (session
//   bus): the screens sleep while either says so; PrepareForSleep(false) is the machine's wake;
// - logind's "Active" property of this process's session: an inactive session (another user's
//   seat, a locked VT switch) resigns.
// A peer that is missing simply never speaks: its condition keeps its resting value.
class LinuxEnergyEvents final : public EnergyEvents {
    Q_OBJECT
public:
    LinuxEnergyEvents(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent = nullptr);
    ~LinuxEnergyEvents() override;

    void start() override;
    void stop() override;
    bool isLowPowerModeEnabled() const override { return m_activeProfile == QLatin1String("power-saver"); }

private slots:
    void onPrepareForSleep(bool sleeping);
    void onScreenSaverActiveChanged(bool active);
    void onProfilePropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&);
    void onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&);

private:
    void setActiveProfile(const QString& profile);
    void setScreenAsleep(bool& source, bool asleep);
    void watchSession(const QString& path);

    QDBusConnection m_system;
    QDBusConnection m_session;
    bool m_started = false;
    QString m_activeProfile;
    QString m_sessionPath;
    bool m_sleeping = false;
    bool m_screenSaverActive = false;
    bool m_screensAsleep = false;
};

} // namespace zarn
