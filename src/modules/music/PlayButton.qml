import QtQuick
import Zarn.Ui

// The round play and pause button: dark glyph on a light disc that turns white under the pointer.
Pressable {
    id: root

    property bool isPlaying: false
    property real diameter: 34

    objectName: "playButton"
    pressedScale: 0.9
    hitShape: disc
    label: isPlaying ? qsTr("Pause") : qsTr("Lecture")
    implicitWidth: diameter
    implicitHeight: diameter
    width: diameter
    height: diameter

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    Rectangle {
        id: disc
        width: root.diameter
        height: root.diameter
        radius: root.diameter / 2
        color: PanelPalette.blend(PanelPalette.primaryText, "white", light.value)
    }
    Symbol {
        objectName: "playGlyph"
        anchors.centerIn: disc
        name: root.isPlaying ? "pause.fill" : "play.fill"
        size: root.diameter * 0.38
        color: PanelPalette.ink
    }
}
