#pragma once

#include "modules/focus/FocusTimer.h"

#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {


// One drag around the dial: the minutes reached so far, the pointer's last angle and the degrees
// turned since the last whole minute. Six degrees make a minute.
struct FocusDialJog {
    static constexpr double kDegreesPerMinute = 6;

    qint64 lower = 0;
    qint64 upper = 0;
    qint64 minutes = 0;
    double lastAngle = 0;
    double carry = 0;

    // Moves to the pointer's angle (degrees clockwise from 12 o'clock, in (−180, 180]); answers
    // the new minutes when they changed. The short way round counts, so crossing 6 o'clock does
    // not jump; a clamp at a bound drops the carry.
    std::optional<qint64> advance(double angle);
    // Whether reaching `value` deserves a tick: a multiple of 5 or a bound.
    bool ticksAt(qint64 value) const { return value % 5 == 0 || value + 1 > upper || value - 1 < lower; }

    bool operator==(const FocusDialJog&) const = default;
};

// The dial's drag and its knob: pointer positions in the dial's 150 × 150 frame turn into lengths
// of the current phase while the timer is idle.
class FocusDialDrag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zarn::FocusTimer* timer READ timer WRITE setTimer NOTIFY timerChanged)
    // The knob's angle, degrees clockwise from 12 o'clock, unwrapped; kept after a drag.
    Q_PROPERTY(double knobAngle READ knobAngle NOTIFY knobAngleChanged)
    // A drag is adjusting the length.
    Q_PROPERTY(bool isJogging READ isJogging NOTIFY isJoggingChanged)
public:
    static constexpr double kCentre = 75;
    static constexpr double kDeadZone = 18;

    explicit FocusDialDrag(QObject* parent = nullptr);

    FocusTimer* timer() const { return m_timer; }
    void setTimer(FocusTimer* timer);
    double knobAngle() const { return m_knobAngle; }
    bool isJogging() const { return m_jog.has_value(); }
    const std::optional<FocusDialJog>& jog() const { return m_jog; }

    // The pointer moved to (x, y) during a drag.
    Q_INVOKABLE void moved(double x, double y);
    // The drag ended, for whatever reason.
    Q_INVOKABLE void ended();
    // The pointer's angle at (x, y): degrees clockwise from 12 o'clock, or none in the dead zone.
    static std::optional<double> angleAt(double x, double y);

signals:
    void timerChanged();
    void knobAngleChanged();
    void isJoggingChanged();
    // The length reached a multiple of 5 or a bound: one level-change tick.
    void levelTick();

private:
    QPointer<FocusTimer> m_timer;
    double m_knobAngle = 0;
    std::optional<FocusDialJog> m_jog;
};

// What the dial, the page and the rows show, from the timer's values.
class FocusViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The arc: the share of the phase left (a full ring while idle), none before the dial appears.
    Q_INVOKABLE static double arcFraction(bool hasAppeared, bool idle, const QVariant& remaining, double length);
    Q_INVOKABLE static double arcOpacity(bool idle, bool paused);
    // The ringed dot during focus (min(n − 1, c)); −1 in a break.
    Q_INVOKABLE static int activeDot(bool inFocus, qint64 completed, int sessionsPerCycle);
    // The filled dots: min(c, n).
    Q_INVOKABLE static int doneDots(qint64 completed, int sessionsPerCycle);
    // "Session m sur n".
    Q_INVOKABLE static QString dotsLabel(bool inFocus, qint64 completed, int sessionsPerCycle);

    // The control row: the primary button's title and symbol, and the secondary buttons by name
    // ("undo", "skipBreak"; "extend", "skip", "stop").
    struct Controls {
        QString title;
        QString symbol;
        QStringList secondary;
        bool operator==(const Controls&) const = default;
    };
    static Controls controls(bool running, bool paused, FocusPhase phase, bool hasLastStop);
    Q_INVOKABLE static QString primaryTitle(bool running, bool paused, zarn::FocusPhases::FocusPhase phase);
    Q_INVOKABLE static QString primarySymbol(bool running, bool paused);
    Q_INVOKABLE static QStringList secondaryButtons(bool running, bool paused, zarn::FocusPhases::FocusPhase phase,
                                                    bool hasLastStop);
    // The symbol of a phase in the "next" row.
    Q_INVOKABLE static QString phaseSymbol(zarn::FocusPhases::FocusPhase phase);
    // "25 min" in the interface language.
    Q_INVOKABLE static QString minutesText(qint64 minutes);

    // The settings rows' buttons: which may step down and up.
    enum class Setting { Focus, ShortBreak, LongBreak, SessionsPerCycle };
    Q_ENUM(Setting)
    Q_INVOKABLE static bool canDecrease(zarn::FocusViews::Setting setting, qint64 value);
    Q_INVOKABLE static bool canIncrease(zarn::FocusViews::Setting setting, qint64 value);
};

} // namespace zarn
