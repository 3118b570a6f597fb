import QtQuick
import Zarn.Ui
import Zarn.Focus

// The focus length while idle in focus: four presets, "min", and a 5-minute stepper.
Item {
    id: root

    required property FocusModule module
    readonly property FocusTimer timer: module.timer

    Row {
        id: chips
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Item {
            width: group.width + 4
            height: group.height + 4
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTr("Durée de la session")
            ContinuousRect { anchors.fill: parent; capsule: true; color: PanelPalette.white(0.055) }
            Row {
                id: group
                anchors.centerIn: parent
                spacing: 2
                Repeater {
                    model: [15, 25, 45, 60]
                    FocusPresetChip {
                        required property int modelData
                        objectName: "preset" + modelData
                        minutes: modelData
                        isSelected: root.timer.focusMinutes === modelData
                        onClicked: {
                            root.module.tap()
                            root.timer.setLength(FocusPhase.Focus, modelData)
                        }
                    }
                }
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("min")
            font: Fonts.system(10.5, Font.Medium)
            color: PanelPalette.white(0.30)
        }
    }
    FocusStepper {
        objectName: "focusStepper"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        canDecrease: FocusViews.canDecrease(FocusViews.Focus, root.timer.focusMinutes)
        canIncrease: FocusViews.canIncrease(FocusViews.Focus, root.timer.focusMinutes)
        decreaseLabel: qsTr("Retirer 5 minutes")
        increaseLabel: qsTr("Ajouter 5 minutes")
        onDecrease: root.timer.adjustLength(FocusPhase.Focus, -5)
        onIncrease: root.timer.adjustLength(FocusPhase.Focus, 5)
    }
}
