import QtQuick
import Zarn.Ui

// A small text button on a capsule that shows only while hovered.
Pressable {
    id: root

    property string title

    pressedScale: 0.95
    hitShape: capsule
    label: title
    implicitWidth: text.implicitWidth + 16
    implicitHeight: 20
    width: implicitWidth
    height: implicitHeight

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: capsule
        width: root.width
        height: root.height
        capsule: true
        color: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    Text {
        id: text
        x: 8
        anchors.verticalCenter: capsule.verticalCenter
        text: root.title
        font: Fonts.system(10.5, Font.DemiBold, Fonts.Rounded)
        color: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)
    }
}
