#pragma once

#include "modules/focus/FocusTimer.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// Put on a view that shows the timer's seconds: while the view exists and the panel is revealed,
// it is one of the timer's watchers, so a running timer ticks every second; otherwise the timer
// keeps its slower cadence.
//     FocusTimerDisplay { timer: root.timer; revealed: PanelScope.isRevealed }
class FocusTimerDisplay : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(zarn::FocusTimer* timer READ timer WRITE setTimer NOTIFY timerChanged)
    // Whether the panel around the view is revealed; true by default (outside the panel).
    Q_PROPERTY(bool revealed READ revealed WRITE setRevealed NOTIFY revealedChanged)
public:
    explicit FocusTimerDisplay(QObject* parent = nullptr);
    // The view leaves the screen.
    ~FocusTimerDisplay() override;

    FocusTimer* timer() const { return m_timer; }
    void setTimer(FocusTimer* timer);
    bool revealed() const { return m_revealed; }
    void setRevealed(bool revealed);
    QUuid id() const { return m_id; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void timerChanged();
    void revealedChanged();

private:
    void registerWatcher();
    void unregisterWatcher();

    QPointer<FocusTimer> m_timer;
    QUuid m_id = QUuid::createUuid();
    bool m_revealed = true;
    bool m_onScreen = false;
};

} // namespace zarn
