import QtQuick
import Zarn.Ui

// The place's name with a chevron: a button that opens the city picker. Its capsule, lit while
// hovered, overhangs the text by 6 points each side.
Pressable {
    id: root

    property string name

    pressedScale: 0.97
    hitShape: capsule
    label: qsTr("Changer de ville")
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    Rectangle {
        id: capsule
        x: -6
        width: root.width + 12
        height: root.height
        radius: height / 2
        color: PanelPalette.white(0.10 * light.value)
    }
    Row {
        id: row
        y: 3
        spacing: 5
        Text {
            objectName: "cityName"
            anchors.verticalCenter: parent.verticalCenter
            text: root.name
            font: Fonts.system(14, Font.Bold, Fonts.Rounded)
            color: PanelPalette.primaryText
            maximumLineCount: 1
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.down"
            size: 8
            color: PanelPalette.blend(PanelPalette.tertiaryText, PanelPalette.primaryText, light.value)
        }
    }
}
