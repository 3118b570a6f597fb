#pragma once

#include "platform/Clock.h"
#include "platform/InputAccess.h"
#include "platform/LampHardware.h"
#include "services/KeystrokeSource.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class Defaults;

// What stands between the user and a working lamp.
struct PhareStatus {
    enum class Kind {
        // The keyboard access is missing; `canAsk`: it was never asked for.
        NeedsAccess,
        Off,
        // The access is granted, but this process cannot use it yet.
        NeedsRelaunch,
        // No keyboard LED: the panel edge pulses instead.
        NoLED,
        Ready,
    };
    Kind kind = Kind::Off;
    bool canAsk = false;
    bool operator==(const PhareStatus&) const = default;

    static PhareStatus needsAccess(bool canAsk) { return {Kind::NeedsAccess, canAsk}; }
    static PhareStatus of(Kind kind) { return {kind, false}; }
    // Whether the watch follows it: a missing access or a pending relaunch.
    bool needsWatching() const { return kind == Kind::NeedsAccess || kind == Kind::NeedsRelaunch; }
    // Lit on a keystroke: no LED or ready.
    bool isWorking() const { return kind == Kind::NoLED || kind == Kind::Ready; }
    // The word of the status log ("prêt").
    QString logWord() const;
    // The name the views read: "askAccess", "grantAccess", "off", "needsRelaunch", "noLED", "ready".
    QString name() const;
};

// The keyboard-LED signal ("Zavuz"): while switched on, every keystroke flashes the Caps Lock LED of
// the keyboards for 35 ms, or pulses the panel edge where no LED can be driven. It follows the
// keyboard access while a problem is pending (a watch, fast for two minutes after the user acted),
// and sums its situation up in a status. Main thread only; only the LED writes leave it.
class SignalLamp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // Lit now.
    Q_PROPERTY(bool isGlowing READ isGlowing NOTIFY isGlowingChanged)
    // Secure keyboard entry was on at the last reading (never detected here).
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY isBlockedChanged)
    // Whether the back end could show a signal when it was made; undefined before that.
    Q_PROPERTY(QVariant probedAvailability READ probedAvailabilityValue NOTIFY probedAvailabilityChanged)
    // The switch, stored under "lamp.enabled".
    Q_PROPERTY(bool enabledStorage READ isEnabled NOTIFY enabledStorageChanged)
    // The current status, by name (PhareStatus::name, or "ledRefused").
    Q_PROPERTY(QString status READ statusName NOTIFY statusChanged)
public:
    static inline const QString kEnabledKey = QStringLiteral("lamp.enabled");
    static constexpr Duration kFlashLength = 35ms;
    static constexpr Duration kPagePoll = 900ms;

    using HardwareFactory = std::function<std::unique_ptr<LampHardware>()>;

    struct WatchCadence {
        Duration hurried = 1s;
        Duration patient = 30s;
        Duration patience = 120s;
    };

    struct Dependencies {
        Clock& clock;
        Defaults* defaults = nullptr;
        // The back end, made on first need; none: nothing can be lit.
        std::function<std::unique_ptr<LampHardware>()> makeHardware = {};
        // The keystroke listener, made when switched on; none: keystrokes are not heard.
        std::function<std::unique_ptr<KeystrokeSource>()> makeKeystrokes = {};
        // The keyboard access of this process; granted when empty.
        std::function<InputAccess()> accessProbe = {};
        // The system's access prompt and settings pane; nothing here.
        std::function<void()> promptAccess = {};
        std::function<void()> openSettings = {};
        // Relaunches the application (a helper started, then quit).
        std::function<void()> relaunchApp = {};
        // Whether secure keyboard entry is on; false when empty.
        std::function<bool()> secureInput = {};
        // A fresh reading of the access by a child process; none when empty.
        std::function<QCoro::Task<std::optional<InputAccess>>()> freshProbe = {};
        // Calls the handler with the window class of each newly active window, and returns what
        // stops it; none: activations are not followed.
        std::function<std::function<void()>(std::function<void(const QString&)>)> observeActivations = {};
        WatchCadence cadence = {};
        // Whether the watch also follows system events.
        bool observesSystem = true;
        // Where status lines go; the "zarn.phare" log when empty.
        std::function<void(const QString&)> log = {};
    };

    explicit SignalLamp(Dependencies deps, QObject* parent = nullptr);
    // A lamp over a back end alone: access granted, no keystrokes, no system events.
    SignalLamp(Defaults* defaults, Clock& clock, std::function<std::unique_ptr<LampHardware>()> makeHardware = {},
               QObject* parent = nullptr);
    ~SignalLamp() override;

    bool isGlowing() const { return m_glowing; }
    bool isBlocked() const { return m_blocked; }
    std::optional<bool> probedAvailability() const { return m_probedAvailability; }
    QVariant probedAvailabilityValue() const
    {
        return m_probedAvailability ? QVariant(*m_probedAvailability) : QVariant();
    }
    bool isEnabled() const { return m_enabled; }
    InputAccess access() const { return m_access; }
    bool isListening() const { return m_listening; }
    std::optional<bool> hasLED() const { return m_hasLED; }
    bool ledRefused() const { return m_ledRefused; }
    bool askedThisSession() const { return m_askedThisSession; }
    std::optional<InputAccess> freshAccess() const { return m_freshAccess; }
    bool isWatching() const { return m_watchActive; }
    bool isObservingSystem() const { return bool(m_stopActivations); }
    bool isFreshCheckRunning() const { return m_freshRunning; }
    Instant hurriedUntil() const { return m_hurriedUntil; }

    // The switch, as the page and the pill use it.
    Q_INVOKABLE void setEnabled(bool on);
    // One keystroke-length flash: lit now, dark 35 ms after the last one. False when switched off
    // or when the back end cannot show a signal.
    Q_INVOKABLE bool flash();
    // Lights or darkens at once. Nothing lights while secure input is on, and every darkening
    // reaches the back end.
    void setGlowing(bool on);
    // Whether the back end can show a signal (made on first need).
    bool canLight() { return hardware().isAvailable(); }
    // Why it cannot, when it cannot.
    QString hardwareReason() { return hardware().reason(); }
    // The back end's reason, without making one; empty before it is made.
    QString ledReason() const { return m_hardware ? m_hardware->reason() : QString(); }

    PhareStatus status() const;
    // The status's name, or "ledRefused" when what waits for a relaunch is only the keyboards
    // refusing to open (the views show the back end's reason).
    QString statusName() const;
    // Re-reads the access and the back end, then logs the status and starts or stops the watch.
    // `reopen`: the back end may be made.
    Q_INVOKABLE void refresh(bool reopen = true);
    void syncKeystrokes();
    // Starts or stops the watch and its observers according to the status.
    void updateWatch();
    // The status row's remedy: relaunch, or ask for the access (prompt, else settings).
    Q_INVOKABLE void resolve();
    // Starts the child probe unless one runs; false while switched off.
    bool checkFreshAccess();
    // The page's poll while it is on screen: a refresh now, then every 0.9 s.
    Q_INVOKABLE void startPagePoll();
    Q_INVOKABLE void stopPagePoll();
    bool isPagePolling() const { return m_pagePoll.isPending(); }
    // What the application delegate sets while the machine conserves energy (no watch then).
    bool isUnwatched = false;
    // At termination: dark, closed, nothing left running.
    void shutDown();

    // Window classes of the desktop's settings application.
    static bool isSettingsApplication(const QString& windowClass);

signals:
    void isGlowingChanged();
    void isBlockedChanged();
    void probedAvailabilityChanged();
    void enabledStorageChanged();
    void statusChanged();

private:
    LampHardware& hardware();
    void noteStatus();
    void startWatch();
    void scheduleWatchTick(quint64 generation);
    void installObservers();
    void removeObservers();
    void applicationActivated(const QString& windowClass);
    void hurry();
    void stopKeystrokes();
    QCoro::Task<> runFreshCheck();
    void pagePollTick();
    void setBlocked(bool blocked);
    void setField(bool& field, bool value, void (SignalLamp::*signal)());
    void emitStatusIfChanged();

    Clock& m_clock;
    Dependencies m_deps;
    bool m_glowing = false;
    bool m_blocked = false;
    std::optional<bool> m_probedAvailability;
    std::unique_ptr<LampHardware> m_hardware;
    Scheduled m_flashEnd;
    std::unique_ptr<KeystrokeSource> m_keystrokes;
    bool m_enabled = false;
    InputAccess m_access = InputAccess::Granted;
    bool m_listening = true;
    std::optional<bool> m_hasLED;
    bool m_ledRefused = false;
    bool m_askedThisSession = false;
    std::optional<InputAccess> m_freshAccess;
    bool m_freshRunning = false;
    quint64 m_freshGeneration = 0;
    PhareStatus m_lastStatus = PhareStatus::of(PhareStatus::Kind::Off);
    QString m_shownStatus;
    bool m_watchActive = false;
    quint64 m_watchGeneration = 0;
    Scheduled m_watch;
    Instant m_hurriedUntil;
    std::function<void()> m_stopActivations;
    Scheduled m_pagePoll;
};

} // namespace zarn
