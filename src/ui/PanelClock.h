#pragma once

#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

namespace zarn {

namespace PanelClockSteps {
Q_NAMESPACE
QML_NAMED_ELEMENT(PanelClockStep)
// Which boundary wakes a clock.
enum class PanelClockStep { Minute, Day };
Q_ENUM_NS(PanelClockStep)
} // namespace PanelClockSteps
using PanelClockSteps::PanelClockStep;

// Milliseconds from `now` to 50 ms past the next minute or local midnight (in `zone`), rounded up.
// A day whose midnight cannot be formed falls back to now + 24 h.
qint64 delayToNextBoundary(const QDateTime& now, PanelClockStep step, const QTimeZone& zone);

// A date that refreshes just after each minute or day boundary, but only while the panel is shown:
// hidden, no wake is pending and `now` keeps the date of the last tick.
//     PanelClock { id: clock; step: PanelClockStep.Minute; isRevealed: presentation.isRevealed }
//     Text { text: Qt.formatTime(clock.now, "HH:mm") }
class PanelClock : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(zarn::PanelClockStep step READ step WRITE setStep NOTIFY stepChanged)
    // Whether the change at a boundary animates (views read it to pick their transition).
    Q_PROPERTY(bool animatesTick READ animatesTick WRITE setAnimatesTick NOTIFY animatesTickChanged)
    // Allowed lateness of the wake, in seconds (1 s in module views, 0.1 s in the panel's root).
    Q_PROPERTY(double tolerance READ tolerance WRITE setTolerance NOTIFY toleranceChanged)
    // True while the panel is shown, and outside the panel.
    Q_PROPERTY(bool isRevealed READ isRevealed WRITE setRevealed NOTIFY isRevealedChanged)
    // The date to show.
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)
public:
    explicit PanelClock(QObject* parent = nullptr);
    // For C++ owners and tests; QML items take the view environment's clock.
    PanelClock(Clock* clock, QTimeZone zone, QObject* parent = nullptr);
    ~PanelClock() override;

    void classBegin() override {}
    void componentComplete() override;

    PanelClockStep step() const { return m_step; }
    void setStep(PanelClockStep step);
    bool animatesTick() const { return m_animatesTick; }
    void setAnimatesTick(bool animates);
    double tolerance() const { return m_tolerance; }
    void setTolerance(double seconds);
    bool isRevealed() const { return m_revealed; }
    void setRevealed(bool revealed);
    QDateTime now() const { return m_now; }
    // Whether a wake is waiting.
    bool isWaiting() const { return m_waiting; }
    // Starts the tick loop (done when the component completes).
    void start();

signals:
    void stepChanged();
    void animatesTickChanged();
    void toleranceChanged();
    void isRevealedChanged();
    void nowChanged();

private:
    QCoro::Task<> run(CancelToken token);
    void restart();
    void setNow(const QDateTime& now);

    QPointer<Clock> m_clock;
    QTimeZone m_zone;
    PanelClockStep m_step = PanelClockStep::Minute;
    bool m_animatesTick = true;
    double m_tolerance = 1.0;
    bool m_revealed = true;
    bool m_started = false;
    bool m_waiting = false;
    QDateTime m_now;
    std::unique_ptr<CancelSource> m_cancel;
};

} // namespace zarn
