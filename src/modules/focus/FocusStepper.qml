import QtQuick
import Zarn.Ui

// Minus and plus side by side on a faint capsule.
Item {
    id: root

    property bool canDecrease: true
    property bool canIncrease: true
    property string decreaseLabel
    property string increaseLabel
    signal decrease()
    signal increase()

    implicitWidth: buttons.width + 4
    implicitHeight: buttons.height + 4

    ContinuousRect { anchors.fill: parent; capsule: true; color: PanelPalette.white(0.055) }
    Row {
        id: buttons
        anchors.centerIn: parent
        spacing: 2
        FocusPodButton {
            objectName: "stepDown"
            symbol: "minus"
            isEnabled: root.canDecrease
            label: root.decreaseLabel
            onClicked: root.decrease()
        }
        FocusPodButton {
            objectName: "stepUp"
            symbol: "plus"
            isEnabled: root.canIncrease
            label: root.increaseLabel
            onClicked: root.increase()
        }
    }
}
