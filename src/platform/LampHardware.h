#pragma once

#include "platform/Clock.h"
#include "platform/InputAccess.h"

#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class QSocketNotifier;

// The signal lamp's log: its report and status lines, at the info level.
Q_DECLARE_LOGGING_CATEGORY(lcPhare)

namespace zarn {

class SerialQueue;

// A back end of the signal lamp: something that can show a short signal. Main thread only, except
// where said.
class LampHardware {
public:
    virtual ~LampHardware() = default;
    // The back end can show a signal now.
    virtual bool isAvailable() const = 0;
    // A keyboard LED is there to drive.
    virtual bool hasLED() const = 0;
    // The keyboards could not be opened for lack of permission, and a relaunch would help.
    virtual bool isRefused() const = 0;
    // Lights (true) or darkens (false); never blocks.
    virtual void setLit(bool on) = 0;
    // Darkens and releases every device.
    virtual void close() = 0;
    // Looks for LEDs again, at most once a second.
    virtual void retry() = 0;
    // The current access to the keyboard.
    virtual void noteAccess(InputAccess access) = 0;
    // Why no signal can be shown, when none can; empty otherwise.
    virtual QString reason() const { return {}; }
};

// Lights nothing: each lighting asks the panel edge to pulse instead.
class NotchLamp final : public LampHardware {
public:
    explicit NotchLamp(std::function<void()> pulse) : m_pulse(std::move(pulse)) {}
    bool isAvailable() const override { return true; }
    bool hasLED() const override { return false; }
    bool isRefused() const override { return false; }
    void setLit(bool on) override
    {
        if (on && m_pulse)
            m_pulse();
    }
    void close() override {}
    void retry() override {}
    void noteAccess(InputAccess) override {}

private:
    std::function<void()> m_pulse;
};

// Shows nothing: the lamp of a process that was given no back end.
class UnavailableLamp final : public LampHardware {
public:
    bool isAvailable() const override { return false; }
    bool hasLED() const override { return false; }
    bool isRefused() const override { return false; }
    void setLit(bool) override {}
    void close() override {}
    void retry() override {}
    void noteAccess(InputAccess) override {}
    QString reason() const override;
};

// The primary back end while it has LEDs, the fallback otherwise.
class CompositeLamp final : public LampHardware {
public:
    CompositeLamp(std::unique_ptr<LampHardware> primary, std::unique_ptr<LampHardware> fallback)
        : m_primary(std::move(primary)), m_fallback(std::move(fallback))
    {
    }
    bool isAvailable() const override { return m_primary->isAvailable() || m_fallback->isAvailable(); }
    bool hasLED() const override { return m_primary->hasLED(); }
    bool isRefused() const override { return m_primary->isRefused(); }
    void setLit(bool on) override;
    void close() override
    {
        m_primary->close();
        m_fallback->close();
    }
    void retry() override { m_primary->retry(); }
    void noteAccess(InputAccess access) override { m_primary->noteAccess(access); }
    QString reason() const override { return m_primary->reason(); }

    LampHardware& primary() { return *m_primary; }

private:
    std::unique_ptr<LampHardware> m_primary;
    std::unique_ptr<LampHardware> m_fallback;
};

// The keyboards attached to the machine, and their Caps Lock LEDs.
class LedDevices {
public:
    struct Keyboard {
        // The device node ("/dev/input/event3").
        QString node;
        // Whether its LED capabilities hold Caps Lock.
        bool hasCapsLock = false;
        bool operator==(const Keyboard&) const = default;
    };
    virtual ~LedDevices() = default;
    // Every attached keyboard (an input device with letter keys), in a stable order.
    virtual QList<Keyboard> keyboards() const = 0;
    // Opens a keyboard for writing; its handle, or the error number of the failed open.
    virtual std::expected<int, int> open(const QString& node) = 0;
    virtual void close(int handle) = 0;
    // Sets the Caps Lock LED of an opened keyboard. Called on the lamp's queue, never on the main
    // thread; its errors are ignored.
    virtual void write(int handle, bool on) = 0;
    // Calls onChange on the main thread when keyboards may have come or gone, until unwatch.
    virtual void watch(std::function<void()> onChange) = 0;
    virtual void unwatch() = 0;
};

// The evdev keyboards: the event devices of `sysRoot` ("/sys/class/input") whose key capabilities
// hold letter keys, opened write-only under `devRoot` ("/dev/input"); the LED is set with an
// EV_LED/LED_CAPSL event followed by a SYN_REPORT. Keyboards coming and going are seen through an
// inotify watch on `devRoot`.
class EvdevLedDevices final : public LedDevices {
public:
    explicit EvdevLedDevices(QString sysRoot = QStringLiteral("/sys/class/input"),
                             QString devRoot = QStringLiteral("/dev/input"));
    ~EvdevLedDevices() override;

    QList<Keyboard> keyboards() const override;
    std::expected<int, int> open(const QString& node) override;
    void close(int handle) override;
    void write(int handle, bool on) override;
    void watch(std::function<void()> onChange) override;
    void unwatch() override;

    // Whether a capability bitmap as sysfs writes it (hexadecimal words of the machine's long,
    // most significant first, separated by spaces) has bit `bit` set.
    static bool hasCapability(const QByteArray& bitmap, int bit);

private:
    QString m_sysRoot;
    QString m_devRoot;
    int m_inotify = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void()> m_onChange;
};

// Drives the Caps Lock LED of every attached keyboard. Keyboards are opened only while the keyboard
// access is granted; LED values are written on the serial queue "app.zarnplus.lamp", so lighting
// never waits on a device. Each change of the situation is written once to the log as a report
// line ("LED : Surveillance de l'entrée accordée : 1/1 clavier(s) ouverts, 1 témoin(s)").
class KeyboardLEDLamp final : public LampHardware {
public:
    struct Dependencies {
        Clock& clock;
        LedDevices& devices;
        // The access as the system sees it now, asked while none was noted.
        std::function<InputAccess()> checkAccess;
        // Where report lines go; the "zarn.phare" log when empty.
        std::function<void(const QString&)> log = {};
    };
    explicit KeyboardLEDLamp(Dependencies deps);
    ~KeyboardLEDLamp() override;

    bool isAvailable() const override { return hasTargets(); }
    bool hasLED() const override { return hasTargets(); }
    // No keyboard is open and the system refused at least one for lack of permission (the
    // device nodes belong to the group "input").
    bool isRefused() const override { return m_refused; }
    void setLit(bool on) override;
    void close() override;
    void retry() override;
    void noteAccess(InputAccess access) override;
    QString reason() const override;

    bool hasTargets() const;
    bool isOpen() const { return m_open; }
    QString lastReport() const { return m_lastReport; }
    // Brings the opened keyboards, the targets and the report up to date.
    void rescan();
    // Waits until every write queued so far has reached the devices.
    void drain();

private:
    // The LEDs to write, shared with the queue's jobs.
    struct Targets {
        std::mutex lock;
        QList<int> handles;
    };
    void openManager();
    static void setLEDs(LedDevices& devices, Targets& targets, bool on);
    InputAccess currentAccess() const;

    Clock& m_clock;
    LedDevices& m_devices;
    std::function<InputAccess()> m_checkAccess;
    std::function<void(const QString&)> m_log;
    std::unique_ptr<SerialQueue> m_queue;
    bool m_open = false;
    // Opened keyboards: node → handle.
    std::map<QString, int> m_opened;
    std::shared_ptr<Targets> m_targets = std::make_shared<Targets>();
    std::optional<Instant> m_lastCheck;
    QString m_lastReport;
    std::optional<InputAccess> m_notedAccess;
    bool m_refused = false;
};

// The report line's word for an access: "accordée", "refusée" or "jamais demandée".
QString accessWord(InputAccess access);

} // namespace zarn
