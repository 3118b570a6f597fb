import QtQuick
import Zarn.Ui

// A day's low-to-high bar on the days' common scale: a faint track across the width and a warm
// fill from `from` to `to` (fractions of the scale), at least 4 points long.
Item {
    id: root

    property real from: 0
    property real to: 0
    readonly property real start: Math.min(Math.max(from, 0), 1) * width
    readonly property real end: Math.max(Math.min(Math.max(to, 0), 1) * width, start + 4)

    implicitHeight: 4
    height: 4

    Rectangle {
        width: root.width
        height: root.height
        radius: height / 2
        color: PanelPalette.white(0.10)
    }
    Rectangle {
        objectName: "rangeFill"
        x: root.start
        width: root.end - root.start
        height: root.height
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(0.96, 0.94, 0.90, 0.45) }
            GradientStop { position: 1; color: Qt.rgba(0.96, 0.94, 0.90, 0.95) }
        }
    }
}
