import QtQuick
import Zarn.Ui

// The sidebar's button under the lists, lined up with their rows: 26 points high, 8 of leading
// padding, radius 8.
Pressable {
    id: root

    property string title
    property string symbol

    pressedScale: 0.98
    hitShape: fill
    label: title
    implicitHeight: 26
    height: 26

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }
    readonly property color ink: PanelPalette.blend(PanelPalette.tertiaryText, PanelPalette.primaryText, light.value)

    ContinuousRect {
        id: fill
        width: root.width
        height: root.height
        radius: 8
        color: PanelPalette.faded(PanelPalette.surface, light.value)
    }
    Row {
        x: 8
        height: root.height
        spacing: 6
        Symbol { anchors.verticalCenter: parent.verticalCenter; name: root.symbol; size: 9.5; color: root.ink }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - 30)
            text: root.title
            font: Fonts.system(11.5, Font.Medium, Fonts.Rounded)
            color: root.ink
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 9
        }
    }
}
