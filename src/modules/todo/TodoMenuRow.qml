import QtQuick
import Zarn.Ui

// One entry of a list's options menu: a symbol and a plain title, 24 points high.
Pressable {
    id: root

    property string title
    property string symbol

    pressedScale: 0.98
    hitShape: fill
    label: title
    implicitHeight: 24
    height: 24

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: fill
        width: root.width
        height: root.height
        radius: 7
        color: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    Row {
        x: 8
        height: root.height
        spacing: 8
        Item {
            width: 14
            height: root.height
            Symbol { anchors.centerIn: parent; name: root.symbol; size: 10; color: PanelPalette.primaryText }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Fonts.system(12)
            color: PanelPalette.primaryText
            maximumLineCount: 1
        }
    }
}
