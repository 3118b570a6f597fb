import QtQuick
import Zarn.Ui

// A small round minus or plus: dimmed to 35 % and inert when it may not step.
Pressable {
    id: root

    property string symbol
    property bool isEnabled: true
    readonly property real lit: hover.value * (isEnabled ? 1 : 0)

    width: 20
    height: 20
    pressedScale: 0.85
    hitShape: disc
    actionEnabled: isEnabled
    opacity: isEnabled ? 1 : 0.35

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: disc
        width: 20
        height: 20
        capsule: true
        color: PanelPalette.white(0.10 * root.lit)
    }
    Symbol {
        anchors.centerIn: parent
        name: root.symbol
        size: 9
        color: PanelPalette.white(0.45 + 0.47 * root.lit)
    }
}
