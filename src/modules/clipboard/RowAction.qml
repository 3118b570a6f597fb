import QtQuick
import Zarn.Ui

// A small round symbol button of a clipboard row: bright while hovered or active.
Pressable {
    id: root

    property string symbolName
    property bool isActive: false

    width: 18
    height: 18
    pressedScale: 0.9
    hitShape: disc

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: disc
        width: 18
        height: 18
        capsule: true
        color: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    Symbol {
        anchors.centerIn: disc
        name: root.symbolName
        size: 9
        color: root.hovered || root.isActive ? PanelPalette.primaryText : PanelPalette.tertiaryText
    }
}
