#include "services/SignalLamp.h"

#include "platform/Defaults.h"

#include <QPointer>

namespace zarn {

QString PhareStatus::logWord() const
{
    switch (kind) {
    case Kind::NeedsAccess:
        return canAsk ? QStringLiteral("Surveillance de l'entrée à demander")
                      : QStringLiteral("Surveillance de l'entrée refusée, à activer dans les Paramètres");
    case Kind::Off:
        return QStringLiteral("éteint");
    case Kind::NeedsRelaunch:
        return QStringLiteral("accordée, relancement attendu");
    case Kind::NoLED:
        return QStringLiteral("aucun témoin, le bord bat à la place");
    case Kind::Ready:
        break;
    }
    return QStringLiteral("prêt");
}

QString PhareStatus::name() const
{
    switch (kind) {
    case Kind::NeedsAccess:
        return canAsk ? QStringLiteral("askAccess") : QStringLiteral("grantAccess");
    case Kind::Off:
        return QStringLiteral("off");
    case Kind::NeedsRelaunch:
        return QStringLiteral("needsRelaunch");
    case Kind::NoLED:
        return QStringLiteral("noLED");
    case Kind::Ready:
        break;
    }
    return QStringLiteral("ready");
}

SignalLamp::SignalLamp(Dependencies deps, QObject* parent)
    : QObject(parent), m_clock(deps.clock), m_deps(std::move(deps)), m_hurriedUntil(m_clock.now())
{
    if (!m_deps.log)
        m_deps.log = [](const QString& line) { qCInfo(lcPhare).noquote() << line; };
    if (m_deps.defaults)
        m_enabled = m_deps.defaults->boolean(kEnabledKey).value_or(false);
    m_shownStatus = statusName();
    syncKeystrokes();
    if (m_enabled)
        refresh(false);
}

SignalLamp::SignalLamp(Defaults* defaults, Clock& clock, std::function<std::unique_ptr<LampHardware>()> makeHardware,
                       QObject* parent)
    : SignalLamp(Dependencies{.clock = clock,
                              .defaults = defaults,
                              .makeHardware = std::move(makeHardware),
                              .makeKeystrokes = [] { return std::unique_ptr<KeystrokeSource>(); },
                              .observesSystem = false},
                 parent)
{
}

SignalLamp::~SignalLamp() { shutDown(); }

// MARK: - Observed fields

void SignalLamp::setField(bool& field, bool value, void (SignalLamp::*signal)())
{
    if (field == value)
        return;
    field = value;
    if (signal)
        emit(this->*signal)();
    emitStatusIfChanged();
}

void SignalLamp::emitStatusIfChanged()
{
    const QString now = statusName();
    if (now == m_shownStatus)
        return;
    m_shownStatus = now;
    emit statusChanged();
}

QString SignalLamp::statusName() const
{
    const PhareStatus now = status();
    // Heard, but the keyboards refused to open: no relaunch helps, the back end's reason says
    // what does.
    if (now.kind == PhareStatus::Kind::NeedsRelaunch && m_listening && m_ledRefused)
        return QStringLiteral("ledRefused");
    return now.name();
}

void SignalLamp::setBlocked(bool blocked) { setField(m_blocked, blocked, &SignalLamp::isBlockedChanged); }

// MARK: - Switch and flashes

void SignalLamp::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (m_deps.defaults)
        m_deps.defaults->set(kEnabledKey, on);
    emit enabledStorageChanged();
    emitStatusIfChanged();
    if (!on) {
        m_flashEnd.cancel();
        if (m_hardware)
            setGlowing(false);
        syncKeystrokes();
    } else {
        syncKeystrokes();
        m_hurriedUntil = m_clock.now() + m_deps.cadence.patience;
    }
    refresh(on);
}

void SignalLamp::syncKeystrokes()
{
    if (m_enabled) {
        if (m_keystrokes || !m_deps.makeKeystrokes)
            return;
        m_keystrokes = m_deps.makeKeystrokes();
        if (m_keystrokes)
            m_keystrokes->start([self = QPointer(this)] {
                if (self)
                    self->flash();
            });
    } else {
        stopKeystrokes();
    }
}

void SignalLamp::stopKeystrokes()
{
    if (!m_keystrokes)
        return;
    m_keystrokes->stop();
    m_keystrokes.reset();
}

bool SignalLamp::flash()
{
    if (!m_enabled || !hardware().isAvailable())
        return false;
    m_flashEnd.cancel();
    setGlowing(true);
    // A precise timer: the next key cancels it, so the light stays on while keys follow closely.
    m_flashEnd = m_clock.schedule(kFlashLength, [this] { setGlowing(false); });
    return true;
}

void SignalLamp::setGlowing(bool on)
{
    setBlocked(m_deps.secureInput && m_deps.secureInput());
    // Nothing lights while secure input is on, and a darkening always reaches the back end, so an
    // LED lit before the block began cannot stay lit.
    const bool lit = on && !m_blocked;
    if (lit && m_glowing)
        return;
    hardware().setLit(lit);
    setField(m_glowing, lit, &SignalLamp::isGlowingChanged);
}

LampHardware& SignalLamp::hardware()
{
    if (m_hardware)
        return *m_hardware;
    if (m_deps.makeHardware)
        m_hardware = m_deps.makeHardware();
    if (!m_hardware)
        m_hardware = std::make_unique<UnavailableLamp>();
    m_hardware->noteAccess(m_access);
    const bool available = m_hardware->isAvailable();
    if (m_probedAvailability != available) {
        m_probedAvailability = available;
        emit probedAvailabilityChanged();
    }
    return *m_hardware;
}

// MARK: - Access and status

void SignalLamp::refresh(bool reopen)
{
    if (m_enabled) {
        const InputAccess access = m_freshAccess ? *m_freshAccess
                                   : m_deps.accessProbe ? m_deps.accessProbe()
                                                        : InputAccess::Granted;
        m_access = access;
        if (m_keystrokes)
            m_keystrokes->setListening(access == InputAccess::Granted);
        if (m_hardware)
            m_hardware->noteAccess(access);
        m_listening = m_keystrokes && m_keystrokes->isArmed();
        if (access == InputAccess::Granted) {
            if (m_hardware && !m_hardware->hasLED())
                m_hardware->retry();
            else if (!m_hardware && reopen)
                hardware();
        }
        m_hasLED = m_hardware ? std::optional(m_hardware->hasLED()) : std::nullopt;
        m_ledRefused = m_hardware && m_hardware->isRefused();
        setBlocked(m_deps.secureInput && m_deps.secureInput());
        emitStatusIfChanged();
    }
    noteStatus();
    updateWatch();
}

PhareStatus SignalLamp::status() const
{
    using Kind = PhareStatus::Kind;
    InputAccess access = m_access;
    if (access == InputAccess::Unknown && m_askedThisSession)
        access = InputAccess::Denied;
    if (!m_enabled)
        return PhareStatus::of(Kind::Off);
    if (access != InputAccess::Granted) {
        if (m_listening && m_hasLED.value_or(false))
            return PhareStatus::of(Kind::Ready);
        return PhareStatus::needsAccess(access == InputAccess::Unknown);
    }
    if (!m_listening || m_ledRefused)
        return PhareStatus::of(Kind::NeedsRelaunch);
    return m_hasLED.value_or(true) ? PhareStatus::of(Kind::Ready) : PhareStatus::of(Kind::NoLED);
}

void SignalLamp::noteStatus()
{
    const PhareStatus now = status();
    if (now == m_lastStatus)
        return;
    const PhareStatus previous = std::exchange(m_lastStatus, now);
    m_deps.log(QStringLiteral("statut : ") + now.logWord());
    // The user sees the LED blink when the access starts to work.
    if (now.kind == PhareStatus::Kind::Ready && previous.needsWatching())
        flash();
}

void SignalLamp::shutDown()
{
    m_flashEnd.cancel();
    setField(m_glowing, false, &SignalLamp::isGlowingChanged);
    if (m_hardware) {
        m_hardware->close();
        m_hardware.reset();
    }
    if (m_probedAvailability) {
        m_probedAvailability.reset();
        emit probedAvailabilityChanged();
    }
    stopKeystrokes();
    m_watch.cancel();
    m_watchActive = false;
    ++m_freshGeneration;
    m_freshRunning = false;
    m_pagePoll.cancel();
    removeObservers();
}

// MARK: - Watch

void SignalLamp::updateWatch()
{
    if (m_enabled && status().needsWatching() && !isUnwatched) {
        if (!m_watchActive)
            startWatch();
        if (!m_stopActivations)
            installObservers();
        return;
    }
    m_watch.cancel();
    m_watchActive = false;
    removeObservers();
}

void SignalLamp::startWatch()
{
    m_watchActive = true;
    scheduleWatchTick(++m_watchGeneration);
}

void SignalLamp::scheduleWatchTick(quint64 generation)
{
    const bool hurried = m_clock.now() < m_hurriedUntil;
    const Duration delay = hurried ? m_deps.cadence.hurried : m_deps.cadence.patient;
    m_watch = m_clock.schedule(
        delay,
        [this, generation] {
            refresh(true);
            // The refresh may have ended the watch, or a new one may have replaced this one.
            if (m_watchActive && generation == m_watchGeneration)
                scheduleWatchTick(generation);
        },
        hurried ? Duration::zero() : m_deps.cadence.patient / 4);
}

void SignalLamp::installObservers()
{
    if (!m_deps.observesSystem || !m_deps.observeActivations)
        return;
    m_stopActivations = m_deps.observeActivations([self = QPointer(this)](const QString& windowClass) {
        if (self)
            self->applicationActivated(windowClass);
    });
}

void SignalLamp::removeObservers()
{
    if (const auto stop = std::exchange(m_stopActivations, nullptr))
        stop();
}

void SignalLamp::hurry()
{
    m_hurriedUntil = m_clock.now() + m_deps.cadence.patience;
    if (m_watchActive)
        startWatch();
}

bool SignalLamp::isSettingsApplication(const QString& windowClass)
{
    static const QStringList kSettings = {
        QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings"),
        QStringLiteral("systemsettings5"),      QStringLiteral("xfce4-settings-manager"),
        QStringLiteral("cinnamon-settings"),    QStringLiteral("mate-control-center"),
        QStringLiteral("lxqt-config"),
    };
    return kSettings.contains(windowClass.trimmed().toLower());
}

void SignalLamp::applicationActivated(const QString& windowClass)
{
    if (isSettingsApplication(windowClass))
        hurry();
    refresh(true);
    if (status().needsWatching() && m_clock.now() < m_hurriedUntil)
        checkFreshAccess();
}

bool SignalLamp::checkFreshAccess()
{
    if (!m_enabled)
        return false;
    if (m_freshRunning || !m_deps.freshProbe)
        return m_freshRunning;
    m_freshRunning = true;
    runFreshCheck();
    return true;
}

QCoro::Task<> SignalLamp::runFreshCheck()
{
    QPointer self(this);
    const quint64 generation = m_freshGeneration;
    const std::optional<InputAccess> answer = co_await m_deps.freshProbe();
    if (!self || generation != m_freshGeneration)
        co_return;
    m_freshRunning = false;
    if (answer && m_freshAccess != answer) {
        m_freshAccess = answer;
        m_deps.log(QStringLiteral("relecture neuve : Surveillance de l'entrée ") + accessWord(*answer));
    }
    refresh(true);
}

// MARK: - Page

void SignalLamp::resolve()
{
    const PhareStatus now = status();
    switch (now.kind) {
    case PhareStatus::Kind::NeedsRelaunch:
        if (m_deps.relaunchApp)
            m_deps.relaunchApp();
        return;
    case PhareStatus::Kind::Off:
    case PhareStatus::Kind::NoLED:
    case PhareStatus::Kind::Ready:
        return;
    case PhareStatus::Kind::NeedsAccess:
        break;
    }
    if (now.canAsk) {
        if (m_deps.promptAccess)
            m_deps.promptAccess();
        setField(m_askedThisSession, true, nullptr);
    } else if (m_deps.openSettings) {
        m_deps.openSettings();
    }
    hurry();
    refresh(true);
}

void SignalLamp::startPagePoll()
{
    refresh(true);
    if (status().needsWatching())
        checkFreshAccess();
    m_pagePoll = m_clock.schedule(kPagePoll, [this] { pagePollTick(); });
}

void SignalLamp::pagePollTick()
{
    m_pagePoll = m_clock.schedule(kPagePoll, [this] { pagePollTick(); });
    refresh(true);
}

void SignalLamp::stopPagePoll() { m_pagePoll.cancel(); }

} // namespace zarn
