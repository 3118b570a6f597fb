import QtQuick
import Zarn.Ui

// A round play or pause button: the glyph of what a click does next, dark on a white disc that
// brightens while hovered.
Pressable {
    id: root

    property bool isPlaying: true
    property real diameter: 30

    width: diameter
    height: diameter
    pressedScale: 0.9
    hitShape: disc
    label: isPlaying ? qsTr("Pause") : qsTr("Lecture")

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }
    MotionValue { id: swap; target: root.isPlaying ? 1 : 0; curve: Motion.content }

    ContinuousRect {
        id: disc
        width: root.diameter
        height: root.diameter
        capsule: true
        color: PanelPalette.white(0.92 + 0.08 * hover.value)
    }
    Symbol {
        objectName: "playbackGlyph"
        anchors.centerIn: parent
        name: root.isPlaying ? "pause.fill" : "play.fill"
        size: 0.38 * root.diameter
        color: PanelPalette.ink
        opacity: root.isPlaying ? swap.value : 1 - swap.value
    }
}
