import QtQuick
import Zarn.Ui
import Zarn.Focus

// Short break, long break and sessions per cycle, each in a pod sharing the width.
Row {
    id: root

    required property FocusModule module
    readonly property FocusTimer timer: module.timer
    readonly property real podWidth: (width - 2 * spacing) / 3

    spacing: 6

    FocusLengthPod {
        objectName: "shortBreakPod"
        width: root.podWidth
        height: root.height
        title: qsTr("Pause courte")
        value: FocusViews.minutesText(root.timer.shortBreakMinutes)
        isCurrent: root.timer.phase === FocusPhase.ShortBreak
        canDecrease: FocusViews.canDecrease(FocusViews.ShortBreak, root.timer.shortBreakMinutes)
        canIncrease: FocusViews.canIncrease(FocusViews.ShortBreak, root.timer.shortBreakMinutes)
        onDecrease: root.timer.adjustLength(FocusPhase.ShortBreak, -1)
        onIncrease: root.timer.adjustLength(FocusPhase.ShortBreak, 1)
    }
    FocusLengthPod {
        objectName: "longBreakPod"
        width: root.podWidth
        height: root.height
        title: qsTr("Pause longue")
        value: FocusViews.minutesText(root.timer.longBreakMinutes)
        isCurrent: root.timer.phase === FocusPhase.LongBreak
        canDecrease: FocusViews.canDecrease(FocusViews.LongBreak, root.timer.longBreakMinutes)
        canIncrease: FocusViews.canIncrease(FocusViews.LongBreak, root.timer.longBreakMinutes)
        onDecrease: root.timer.adjustLength(FocusPhase.LongBreak, -5)
        onIncrease: root.timer.adjustLength(FocusPhase.LongBreak, 5)
    }
    FocusLengthPod {
        objectName: "cyclePod"
        width: root.podWidth
        height: root.height
        title: qsTr("Sessions par cycle")
        value: Number(root.timer.sessionsPerCycle).toLocaleString(Qt.locale(), 'f', 0)
        canDecrease: FocusViews.canDecrease(FocusViews.SessionsPerCycle, root.timer.sessionsPerCycle)
        canIncrease: FocusViews.canIncrease(FocusViews.SessionsPerCycle, root.timer.sessionsPerCycle)
        onDecrease: root.timer.adjustSessionsPerCycle(-1)
        onIncrease: root.timer.adjustSessionsPerCycle(1)
    }
}
