import QtQuick
import Zarn.Ui

// A secondary button with a title ("Annuler", "+5 min"): dimmed to 40 % and inert when disabled.
Pressable {
    id: root

    property string title
    property string symbol
    property bool isEnabled: true
    readonly property real lit: hover.value * (isEnabled ? 1 : 0)

    width: content.width + 22
    pressedScale: 0.94
    hitShape: capsule
    actionEnabled: isEnabled
    label: title
    opacity: isEnabled ? 1 : 0.4

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: capsule
        width: root.width
        height: root.height
        capsule: true
        color: PanelPalette.white(0.055 + 0.045 * root.lit)
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 5
        Symbol {
            visible: root.symbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 9.5
            color: PanelPalette.white(0.45 + 0.47 * root.lit)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Fonts.system(11.5, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.white(0.45 + 0.47 * root.lit)
        }
    }
}
