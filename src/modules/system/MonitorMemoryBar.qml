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
    // The segments, their row cut to a capsule of its own length.
    MemorySegments {
        objectName: "memorySegments"
        anchors.fill: parent
        visible: root.widths.length > 0
        widths: [first.value, second.value, third.value]
        colors: [0.95, 0.62, 0.38].map(opacity => PanelPalette.faded(tint.color, opacity))
    }
    component SegmentWidth: MotionValue {
        required property int index
        target: root.widths.length > index ? root.widths[index] : 0
        curve: Motion.content
        enabled: Motion.usesTranslation
    }
    SegmentWidth { id: first; index: 0 }
    SegmentWidth { id: second; index: 1 }
    SegmentWidth { id: third; index: 2 }
    // The pressure's colour, always eased with the content motion.
    QtObject {
        id: tint
        property color color: MonitorStyle.memoryColor(root.pressure)
        Behavior on color { ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }
    }
}
