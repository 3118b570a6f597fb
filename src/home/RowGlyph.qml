import QtQuick
import Zarn.Home
import Zarn.Ui

// A 22-point round glyph button: a small symbol, faint until hovered, over a circle that lights up
// while hovered. The help is its tooltip.
Pressable {
    id: root

    property string symbol
    property string help

    width: 22
    height: 22
    pressedScale: 0.9
    hitShape: disc
    label: help
    HoverTip {
        text: root.help
        hovered: root.hovered
    }

    ContinuousRect {
        id: disc
        width: 22
        height: 22
        capsule: true
        color: root.hovered ? PanelPalette.surfaceRaised : "transparent"
    }
    Symbol {
        anchors.centerIn: disc
        name: root.symbol
        size: 10
        color: root.hovered ? PanelPalette.primaryText : PanelPalette.tertiaryText
    }
}
