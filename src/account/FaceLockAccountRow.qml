import QtQuick
import Zarn.Ui

// The face lock's entry on the account page: its glyph, title and one-line status, leading to its
// page. No face profile exists here yet.
Pressable {
    id: root

    signal open()

    implicitHeight: 30
    pressedScale: 0.99
    hitShape: surface
    label: qsTr("Verrou visage")
    onClicked: root.open()

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: surface
        anchors.fill: parent
        radius: 9
        color: PanelPalette.white(0.055 + 0.045 * light.value)
    }
    Row {
        x: 10
        width: parent.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "faceid"
            size: 12
            color: PanelPalette.white(0.92)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Verrou visage")
            font: Fonts.system(11.5, Font.Medium)
            color: PanelPalette.white(0.92)
        }
        Text {
            objectName: "faceLockStatus"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - 20
            text: qsTr("Aucun profil de visage")
            font: Fonts.system(11)
            color: PanelPalette.white(0.45)
            elide: Text.ElideRight
        }
    }
    Symbol {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron.right"
        size: 10
        color: PanelPalette.white(0.30)
    }
}
