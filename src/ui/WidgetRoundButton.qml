import QtQuick
import Zarn.Ui

// A 22-point circular glyph button of the widget pages. Disabled, it greys out and ignores clicks
// but still shrinks while pressed.
Pressable {
    id: root

    property string symbol
    property bool isEnabled: true

    pressedScale: 0.9
    actionEnabled: isEnabled
    hitShape: circle
    width: 22
    height: 22

    MotionValue { id: light; target: root.hovered && root.isEnabled ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: circle
        anchors.fill: parent
        capsule: true
        color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
    }
    Symbol {
        objectName: "glyph"
        anchors.centerIn: parent
        name: root.symbol
        size: 9.5
        color: root.isEnabled ? PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)
                              : PanelPalette.faded(PanelPalette.tertiaryText, 0.6)
    }
}
