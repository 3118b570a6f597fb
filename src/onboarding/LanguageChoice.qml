import QtQuick
import Zarn.Ui

// One language of the language page: its flag and its own name, a checkmark and a light border on
// the language in use, a fill that brightens under the pointer.
Item {
    id: root
    objectName: "languageChoice"

    property string code
    property string flag
    property string label
    property bool isCurrent: false
    readonly property bool isHovered: area.containsMouse

    signal clicked()

    implicitHeight: row.implicitHeight + 28

    Accessible.role: Accessible.Button
    Accessible.name: label

    MotionValue { id: fill; target: root.isHovered ? 0.1 : 0.055; curve: Motion.hover }

    ContinuousRect {
        objectName: "choiceBackground"
        anchors.fill: parent
        radius: 12
        color: PanelPalette.white(fill.value)
        borderWidth: 1
        borderColor: root.isCurrent ? PanelPalette.white(0.14) : "transparent"
    }
    Row {
        id: row
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.flag
            font.pixelSize: 17
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font: Fonts.system(15, Font.Medium)
            color: PanelPalette.white(0.92)
        }
    }
    Symbol {
        objectName: "choiceCheckmark"
        visible: root.isCurrent
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "checkmark"
        size: 12
        color: PanelPalette.white(0.45)
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        HoverRelease { area: area }
        onClicked: root.clicked()
    }
}
