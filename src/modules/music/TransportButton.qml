import QtQuick
import Zarn.Ui

// A borderless symbol button of 26 × 26 points, lit while hovered or active.
Pressable {
    id: root

    property string symbol
    property bool isActive: false
    // The symbol's size, not the button's.
    property real size: 14

    pressedScale: 0.94
    hitShape: circle
    implicitWidth: 26
    implicitHeight: 26
    width: 26
    height: 26

    MotionValue { id: light; target: root.isActive || root.hovered ? 1 : 0; curve: root.hovered ? Motion.hover : Motion.toggle }

    Rectangle { id: circle; anchors.fill: parent; radius: 13; color: "transparent" }
    Symbol {
        anchors.centerIn: parent
        name: root.symbol
        size: root.size
        color: PanelPalette.blend(PanelPalette.tertiaryText, PanelPalette.primaryText, light.value)
    }
}
