import QtQuick
import Zarn.Ui

// The control row's main button: start, pause or resume, on the accent capsule.
Pressable {
    id: root

    property string title
    property string symbol

    // It takes the width its row gives it.
    implicitWidth: 120
    implicitHeight: 30
    pressedScale: 0.97
    hitShape: capsule
    label: title

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: capsule
        width: root.width
        height: root.height
        capsule: true
        color: PanelPalette.blend(Qt.rgba(0.96, 0.94, 0.90, 1), PanelPalette.white(0.92), hover.value)
    }
    Row {
        anchors.centerIn: parent
        spacing: 6
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 10
            color: PanelPalette.grey(0.08)
        }
        Text {
            objectName: "primaryTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Fonts.system(12.5, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.grey(0.08)
        }
    }
}
