import QtQuick
import Zarn.System
import Zarn.Ui

// The memory in use as three segments on a capsule track (apps, wired, compressed), each its
// share of the bar's own width less a 1-point gap, tinted by the memory pressure.
Item {
    id: root

    // The three shares of the total; empty without a memory reading (the bare track).
    property var shares: []
    // 0 normal, 1 warning, 2 critical, -1 none.
    property int pressure: -1
    readonly property var widths: MonitorStyle.segmentWidths(shares, width)

    implicitHeight: 5
    implicitWidth: 24
    Accessible.ignored: true

    Rectangle {
        objectName: "memoryTrack"
        anchors.fill: parent
        radius: height / 2
        color: PanelPalette.surfaceRaised
    }
    Item {
        anchors.fill: parent
        clip: true
        Row {
            height: parent.height
            spacing: 1
            Repeater {
                model: 3
                delegate: Rectangle {
                    id: segment
                    required property int index
                    objectName: "memorySegment" + index
                    height: parent.height
                    width: motion.value
                    visible: root.widths.length > index
                    color: PanelPalette.faded(tint.color, [0.95, 0.62, 0.38][index])
                    MotionValue {
                        id: motion
                        target: root.widths.length > segment.index ? root.widths[segment.index] : 0
                        curve: Motion.content
                        enabled: Motion.usesTranslation
                    }
                }
            }
        }
    }
    // The pressure's colour, always eased with the content motion.
    QtObject {
        id: tint
        property color color: MonitorStyle.memoryColor(root.pressure)
        Behavior on color { ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }
    }
}
