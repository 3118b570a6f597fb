import QtQuick
import Zarn.Ui

// A secondary button with a symbol only (skip, stop); its label is for assistive technologies.
Pressable {
    id: root

    property string symbol

    width: 30
    height: 30
    pressedScale: 0.88
    hitShape: disc

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: disc
        width: 30
        height: 30
        capsule: true
        color: PanelPalette.white(0.055 + 0.045 * hover.value)
    }
    Symbol {
        anchors.centerIn: parent
        name: root.symbol
        size: 10.5
        color: PanelPalette.white(0.45 + 0.47 * hover.value)
    }
}
