#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// A flag that follows `wanted` after a delay when it turns on and at once when it turns off: the
// staggered starts of the home's entrances (rows fading in, dock glyphs popping in, gallery rows).
// Views animate from `value`; the delay runs on the views' clock, so tests drive it in fake time.
//     DelayedSwitch { id: shown; wanted: presentation.isRevealed; delay: HomeMath.revealDelay(row) }
class DelayedSwitch : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The wanted state.
    Q_PROPERTY(bool wanted READ wanted WRITE setWanted NOTIFY wantedChanged)
    // Seconds between `wanted` turning true and `value` following; 0 by default.
    Q_PROPERTY(double delay READ delay WRITE setDelay NOTIFY delayChanged)
    // Whether a `wanted` that is already true when the switch is created waits for the delay too
    // (a first appearance); false shows it at once. False by default.
    Q_PROPERTY(bool delaysFirst READ delaysFirst WRITE setDelaysFirst NOTIFY delaysFirstChanged)
    // The delayed state.
    Q_PROPERTY(bool value READ value NOTIFY valueChanged)
public:
    explicit DelayedSwitch(QObject* parent = nullptr);
    // For tests and C++ owners; QML uses the views' clock.
    DelayedSwitch(Clock& clock, QObject* parent = nullptr);

    bool wanted() const { return m_wanted; }
    void setWanted(bool wanted);
    double delay() const { return m_delay; }
    void setDelay(double seconds);
    bool delaysFirst() const { return m_delaysFirst; }
    void setDelaysFirst(bool delays);
    bool value() const { return m_value; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void wantedChanged();
    void delayChanged();
    void delaysFirstChanged();
    void valueChanged();

private:
    void follow(bool waits);
    void setValue(bool value);

    Clock* m_clock;
    bool m_wanted = false;
    double m_delay = 0;
    bool m_delaysFirst = false;
    bool m_value = false;
    bool m_complete = true;
    Scheduled m_pending;
};

} // namespace zarn
