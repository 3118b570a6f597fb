import QtQuick
import Zarn.Ui

// The focus session's progress: a thin line against the bottom trailing corner that grows from the
// trailing end. Takes no clicks.
Item {
    id: root

    // The focus progress 0 … 1, or null (a line of no width).
    property var progress: null

    enabled: false
    implicitHeight: 2

    Rectangle {
        objectName: "focusLineFill"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 2
        width: root.width * (root.progress === null || root.progress === undefined ? 0 : root.progress)
        color: PanelPalette.white(0.92 * 0.3)
    }
}
