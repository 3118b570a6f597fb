import QtQuick
import Zarn.Calendar
import Zarn.Ui

// A label and a switch, 28 points high. The switch shows `isOn` and nothing else: a flip asks for
// the opposite through `flipped` and the row waits for `isOn` to change.
Item {
    id: root

    property bool isOn: false
    default property alias label: labelRow.data

    signal flipped(bool wanted)

    implicitHeight: 28
    height: 28

    Row {
        id: labelRow
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: toggle.x - 8 - 8
        spacing: 8
    }
    ZarnSwitch {
        id: toggle
        objectName: "toggle"
        anchors.right: parent.right
        anchors.rightMargin: 8 + (32 - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        scale: 0.8
        isOn: root.isOn
        onToggled: {
            // The switch flipped itself: it goes back to what the store says until the store has
            // read the choice.
            const wanted = !root.isOn
            toggle.isOn = Qt.binding(() => root.isOn)
            root.flipped(wanted)
        }
    }
}
