import QtQuick
import Zarn.Ui

// The activity spinner: a ring of dots, the brightest running round it while `running`, the others
// fading behind. It fills the smaller of its width and height, and animates only while running
// and visible in a shown window: a hidden panel keeps its items visible, and must not wake.
Item {
    id: root

    property bool running: true
    property color color: PanelPalette.secondaryText

    implicitWidth: 16
    implicitHeight: 16

    Accessible.role: Accessible.Animation

    readonly property int dots: 10
    readonly property real side: Math.min(width, height)
    readonly property real dotSize: Math.max(1.5, side * 0.2)
    // The brightest dot; the animation goes round once a second.
    property int head: 0

    NumberAnimation on head {
        from: 0
        to: root.dots
        duration: 1000
        loops: Animation.Infinite
        running: root.running && root.visible && root.Window.visibility !== Window.Hidden
    }

    Repeater {
        model: root.dots
        Rectangle {
            required property int index
            readonly property real angle: 2 * Math.PI * index / root.dots
            readonly property int age: (root.head - index + 2 * root.dots) % root.dots
            width: root.dotSize
            height: root.dotSize
            radius: root.dotSize / 2
            color: root.color
            x: (root.width - width) / 2 + (root.side - width) / 2 * Math.sin(angle)
            y: (root.height - height) / 2 - (root.side - height) / 2 * Math.cos(angle)
            opacity: 1 - 0.8 * age / (root.dots - 1)
        }
    }
}
