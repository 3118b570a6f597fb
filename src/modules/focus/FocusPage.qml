import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Focus

// The focus page: the dial on the left; on the right the header (presets while idle in focus,
// what comes next otherwise), the break and cycle lengths, automatic chaining and the controls.
// The rows arrive one after another, 35 ms apart. While the page is on screen in a revealed
// panel the timer ticks every second for its clock.
Item {
    id: root

    required property FocusModule module
    readonly property FocusTimer timer: module.timer
    readonly property bool showsPresets: timer.isIdle && timer.phase === FocusPhase.Focus

    implicitWidth: 480
    implicitHeight: 154

    FocusTimerDisplay { timer: root.timer; revealed: root.PanelScope.isRevealed }

    // A row drawn 6 points low and transparent until it arrives.
    component Arrival: Item {
        id: row
        property int index
        property bool hasArrived: false
        readonly property bool shown: hasArrived || !Motion.usesTranslation
        opacity: shown ? 1 : 0
        transform: Translate { y: row.shown ? 0 : 6; Behavior on y { NumberAnimation { duration: Motion.content.durationMs; easing.type: Easing.OutCubic } } }
        Behavior on opacity { NumberAnimation { duration: Motion.content.durationMs } }
        SequentialAnimation {
            running: true
            PauseAnimation { duration: (row.index * 0.035 + 0.03) * 1000 }
            PropertyAction { target: row; property: "hasArrived"; value: true }
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 18

        FocusDial {
            objectName: "dial"
            anchors.verticalCenter: parent.verticalCenter
            timer: root.timer
            onLevelTick: root.module.levelTick()
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 150 - 18
            spacing: 8

            Arrival {
                index: 0
                width: parent.width
                height: 26
                FocusPresetRow {
                    objectName: "presetRow"
                    anchors.fill: parent
                    module: root.module
                    visible: opacity > 0
                    opacity: root.showsPresets ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: Motion.expand.durationMs } }
                }
                FocusNextRow {
                    objectName: "nextRow"
                    anchors.fill: parent
                    timer: root.timer
                    visible: opacity > 0
                    opacity: root.showsPresets ? 0 : 1
                    Behavior on opacity { NumberAnimation { duration: Motion.expand.durationMs } }
                }
            }
            Arrival {
                index: 1
                width: parent.width
                height: 44
                FocusLengthsRow { anchors.fill: parent; module: root.module }
            }
            Arrival {
                index: 2
                width: parent.width
                height: 30
                FocusAutoRow { anchors.fill: parent; module: root.module }
            }
            Arrival {
                index: 3
                width: parent.width
                height: 30
                FocusControls { objectName: "controls"; anchors.fill: parent; module: root.module }
            }
        }
    }
}
