import QtQuick
import Zarn.System
import Zarn.Ui

// The one-minute load graph: a faint baseline, the area under the curve (with `showsFill`) and the
// line. A new sample slides the curve left with the content motion, or moves it at once under
// reduced motion.
Item {
    id: root

    // Points with x the time in seconds since 2001-01-01 UTC and y the load 0…1, oldest first.
    property var points: []
    // The time drawn at the right edge: the newest point's.
    property real end: 0
    property real window: 60
    property real lineWidth: 1.5
    property bool showsFill: false

    clip: true
    Accessible.ignored: true

    Rectangle {
        objectName: "sparklineBaseline"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: PanelPalette.white08
    }
    MotionValue {
        id: slide
        target: root.end
        curve: Motion.content
        // The first point after none is placed at once rather than flown in from 2001.
        enabled: Motion.usesTranslation && root.end > 0 && slide.value > 0
    }
    SparklineShape {
        objectName: "sparklineShape"
        anchors.fill: parent
        samples: root.points
        end: slide.value
        window: root.window
        lineWidth: root.lineWidth
        showsFill: root.showsFill
    }
}
