import QtQuick
import Zarn.Ui
import Zarn.Focus

// The control row: the primary button across the remaining width, then the secondary buttons of
// the timer's state (undo and skip-the-break while idle; +5 min, skip and stop while active).
Item {
    id: root

    required property FocusModule module
    readonly property FocusTimer timer: module.timer
    readonly property var secondary: FocusViews.secondaryButtons(timer.isRunning, timer.isPaused, timer.phase,
                                                                 timer.hasLastStop)

    Row {
        id: buttons
        anchors.right: parent.right
        height: parent.height
        spacing: 6
        layoutDirection: Qt.LeftToRight

        Repeater {
            model: root.secondary
            // A positioner skips transparent items: the wrapper stays opaque while its button
            // arrives, scaled up from 0.7 at its leading edge and faded in, 35 ms after the one before.
            Item {
                id: slot
                required property string modelData
                required property int index
                width: button.width
                height: buttons.height
                Loader {
                    id: button
                    width: item ? item.width : 0
                    height: parent.height
                    sourceComponent: slot.modelData === "undo" ? undoButton
                                   : slot.modelData === "extend" ? extendButton
                                   : slot.modelData === "stop" ? stopButton : skipButton
                    opacity: 0
                    scale: Motion.usesTranslation ? 0.7 : 1
                    transformOrigin: Item.Left
                }
                SequentialAnimation {
                    running: true
                    PauseAnimation { duration: slot.index * 35 }
                    ParallelAnimation {
                        NumberAnimation { target: button; property: "opacity"; to: 1; duration: Motion.expand.durationMs }
                        NumberAnimation { target: button; property: "scale"; to: 1; duration: Motion.expand.durationMs; easing.type: Easing.OutCubic }
                    }
                }
            }
        }
    }

    FocusPrimaryButton {
        objectName: "primaryButton"
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.rightMargin: root.secondary.length > 0 ? 6 : 0
        height: parent.height
        title: FocusViews.primaryTitle(root.timer.isRunning, root.timer.isPaused, root.timer.phase)
        symbol: FocusViews.primarySymbol(root.timer.isRunning, root.timer.isPaused)
        onClicked: {
            root.module.tap()
            if (root.timer.isRunning)
                root.timer.pause()
            else if (root.timer.isPaused)
                root.timer.resume()
            else
                root.timer.start()
        }
    }

    Component {
        id: undoButton
        FocusCapsuleButton {
            objectName: "undoButton"
            title: qsTr("Annuler")
            symbol: "arrow.uturn.backward"
            onClicked: root.timer.undoStop()
        }
    }
    Component {
        id: extendButton
        FocusCapsuleButton {
            objectName: "extendButton"
            title: qsTr("+5 min")
            label: qsTr("Ajouter 5 minutes")
            isEnabled: root.timer.canExtend
            onClicked: root.timer.extend(300)
        }
    }
    Component {
        id: skipButton
        FocusRoundButton {
            objectName: root.timer.isIdle ? "skipBreakButton" : "skipButton"
            symbol: "forward.end.fill"
            label: root.timer.isIdle ? qsTr("Passer la pause") : qsTr("Passer")
            onClicked: root.timer.skip()
        }
    }
    Component {
        id: stopButton
        FocusRoundButton {
            objectName: "stopButton"
            symbol: "stop.fill"
            label: qsTr("Arrêter")
            onClicked: root.timer.stop()
        }
    }
}
