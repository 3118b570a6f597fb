import QtQuick
import Zarn.Home
import QtQuick.Controls.Basic
import Zarn.Ui

// A 22-point round glyph button that brightens while hovered, with its help as tooltip.
Pressable {
    id: root

    property string symbol
    property string help

    width: 22
    height: 22
    pressedScale: 0.9
    hitShape: disc
    label: help
    ToolTip.visible: hovered && help.length > 0
    ToolTip.delay: 700
    ToolTip.text: help

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: disc
        width: 22
        height: 22
        capsule: true
        color: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    Symbol {
        anchors.centerIn: disc
        name: root.symbol
        size: 10
        color: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)
    }
}
