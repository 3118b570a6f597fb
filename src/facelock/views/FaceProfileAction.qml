import QtQuick
import Zarn.Ui

// One of a profile row's round buttons: a small symbol that lights up with its disc on hover.
Pressable {
    id: root

    // The symbol's name.
    property string symbol
    // Drawn as when hovered, to show the action the row calls for.
    property bool isLit: false

    pressedScale: 0.9
    hitShape: disc
    implicitWidth: 22
    implicitHeight: 22

    MotionValue { id: hover; target: root.hovered || root.isLit ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: disc
        anchors.fill: parent
        capsule: true
        color: PanelPalette.white(0.10 * hover.value)
    }
    Symbol {
        anchors.centerIn: parent
        name: root.symbol
        size: 10
        color: PanelPalette.white(0.45 + 0.47 * hover.value)
    }
}
