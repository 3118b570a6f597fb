#pragma once

#include "modules/system/MonitorReading.h"
#include "modules/system/SmcConnection.h"

#include <QStringList>

namespace zarn {

// The kernel's hardware sensors (/sys/class/hwmon) under a root folder. The processor chips are
// found by name once and remembered until `teardown`; a machine whose chips include no processor
// chip is never asked again.
class HwmonSensors {
public:
    // The chip names that measure the processor.
    static const QStringList& processorChips();

    explicit HwmonSensors(QString root);

    // Every readable processor temperature in °C, in chip and sensor order; none when there is no
    // processor chip or no value could be read.
    std::optional<QList<double>> temperatures();
    // Whether processor sensors are known; enumerates the chips when they are not.
    bool prepare();
    // The speeds of every fan input of every chip, in revolutions per minute.
    QList<double> fanSpeeds() const;
    void teardown();

    bool hasNoProcessorSensor() const { return m_hasNoProcessorSensor; }

private:
    QString m_root;
    bool m_enumerated = false;
    QStringList m_sensors; // temp*_input files of the processor chips
    bool m_hasNoProcessorSensor = false;
};

// Processor temperatures and fan speeds: the hardware sensors first, then the system management
// controller with keys discovered once. Settled keys are kept for good, provisional ones until the
// next reset. Used on the probe's queue only.
class ProcessorThermometer {
public:
    // Remembered keys: settled for the object's life, provisional until `reset`.
    struct KeyMemory {
        std::optional<QList<SmcConnection::Key>> settled;
        std::optional<QList<SmcConnection::Key>> provisional;
    };

    ProcessorThermometer(bool isAppleSilicon, QString brand, HwmonSensors sensors,
        std::unique_ptr<SmcTransport> transport);

    std::optional<SensorSummary> summary();
    // Fans from the controller, or from the hardware sensors when it cannot open; each in [0,
    // 20,000).
    QList<double> fanSpeeds();
    // Lets go of the sensors and the controller and forgets the provisional keys.
    void reset();

    const KeyMemory& processorKeys() const { return m_processorKeys; }
    const KeyMemory& fanKeys() const { return m_fanKeys; }

private:
    SmcConnection::Listing discoverProcessorKeys();
    SmcConnection::Listing discoverFanKeys();
    static const QList<SmcConnection::Key>& remembered(
        KeyMemory& memory, const SmcConnection::Listing& found);

    HwmonSensors m_sensors;
    SmcConnection m_smc;
    KeyMemory m_processorKeys;
    KeyMemory m_fanKeys;
    const bool m_isAppleSilicon;
    const QString m_brand;
};

} // namespace zarn
