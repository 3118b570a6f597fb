import QtQuick
import Zarn.Ui

// A thin progress bar, 3 points high: a track the full width and a fill of `fraction` of it.
Item {
    id: root

    // The filled share, clamped to 0…1 when drawn.
    property real fraction: 0

    implicitHeight: 3
    height: 3

    ContinuousRect {
        anchors.fill: parent
        capsule: true
        color: PanelPalette.white13
    }
    ContinuousRect {
        objectName: "fill"
        width: root.width * Math.min(1, Math.max(0, root.fraction))
        visible: width > 0
        height: parent.height
        capsule: true
        color: PanelPalette.primaryText
    }
}
