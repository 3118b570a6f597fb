import QtQuick
import Zarn.Ui
import Zarn.Focus

// One dot per session of the cycle: finished ones filled, the session in progress ringed.
Row {
    id: root

    required property FocusTimer timer
    readonly property bool inFocus: timer.phase === FocusPhase.Focus
    readonly property int count: timer.sessionsPerCycle
    readonly property int done: FocusViews.doneDots(timer.completedInCycle, count)
    readonly property int ringed: FocusViews.activeDot(inFocus, timer.completedInCycle, count)

    spacing: 5
    Accessible.role: Accessible.StaticText
    Accessible.name: FocusViews.dotsLabel(inFocus, timer.completedInCycle, count)

    Repeater {
        model: root.count
        Item {
            required property int index
            readonly property bool isDone: index < root.done
            readonly property bool isCurrent: index === root.ringed
            width: 5
            height: 5
            scale: isDone && Motion.usesTranslation ? 1.1 : 1
            Behavior on scale { NumberAnimation { duration: Motion.pop.durationMs; easing.type: Easing.OutBack } }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: parent.isDone ? Qt.rgba(0.96, 0.94, 0.90, 1) : parent.isCurrent ? "transparent" : PanelPalette.white(0.16)
                border.width: parent.isCurrent ? 1.2 : 0
                border.color: Qt.rgba(0.96, 0.94, 0.90, 1)
            }
        }
    }
}
