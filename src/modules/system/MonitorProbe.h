#pragma once

#include "modules/system/MonitorReading.h"
#include "modules/system/ProcessorThermometer.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace zarn {

class Clock;
class SerialQueue;

// Where the monitor store gets its readings.
class MonitorSource {
public:
    virtual ~MonitorSource() = default;
    // One full reading; it never fails, a figure that cannot be read is left out.
    virtual QCoro::Task<MonitorReading> sample() = 0;
    // Lets go of hardware connections; the next sample reads the slow figures again.
    virtual QCoro::Task<> suspend() = 0;
};

// Reads the machine from the kernel's files under a root folder ("/" in the application, a fixture
// tree in tests). It keeps the core kinds (read once), the battery and disk figures (read at most
// every 10 seconds) and the thermometer's sensors and keys between samples. Not thread-safe: the
// probe runs it on its own queue, tests call it directly.
class MonitorSampler {
public:
    static constexpr int kSlowReadSeconds = 10;

    MonitorSampler(QString root, const Clock& clock, std::unique_ptr<SmcTransport> transport);

    MonitorReading sample();
    void suspend();

    const QString& root() const { return m_root; }
    ProcessorThermometer& thermometer() { return m_thermometer; }

    // The single reads, each on its own.
    std::optional<QList<CoreKind>> readCoreKinds(int count) const;
    std::optional<BatteryReading> readBattery() const;
    std::optional<DiskUsage> readDisk() const;
    ThermalLevel readThermal() const;

private:
    QString path(const char* relative) const { return m_root + QLatin1String(relative); }

    const QString m_root;
    const Clock& m_clock;
    ProcessorThermometer m_thermometer;
    std::optional<QList<CoreKind>> m_coreKinds;
    std::optional<BatteryReading> m_battery;
    std::optional<DiskUsage> m_disk;
    QDateTime m_slowRead; // invalid: never
};

// The sampler on its own serial queue "zarnplus.monitor.probe": samples and suspends run there one
// at a time, in the order they were asked, and are awaited from the main thread.
class MonitorProbe final : public MonitorSource {
public:
    MonitorProbe(QString root, const Clock& clock,
        std::unique_ptr<SmcTransport> transport = std::make_unique<UnavailableSmcTransport>());
    ~MonitorProbe() override;

    QCoro::Task<MonitorReading> sample() override;
    QCoro::Task<> suspend() override;

private:
    SerialQueue& queue();

    std::shared_ptr<MonitorSampler> m_sampler;
    std::unique_ptr<SerialQueue> m_queue;
};

} // namespace zarn
