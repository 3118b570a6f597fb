import QtQuick
import Zarn.Ui

// What both name fields wear: 7 points of inset, a dim rounded fill, and while the field has the
// keyboard a slightly brighter fill with a thin ring. The text field goes inside.
Item {
    id: root

    // Whether the field inside has the keyboard focus.
    property bool isFocused: false
    default property alias content: inset.data

    implicitHeight: 24

    MotionValue { id: focus; target: root.isFocused ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        objectName: "fieldFill"
        anchors.fill: parent
        radius: 7
        // 0.10 halved at rest, 0.055 with the focus.
        color: PanelPalette.white(0.05 + 0.005 * focus.value)
    }
    ContinuousRect {
        objectName: "focusRing"
        anchors.fill: parent
        radius: 7
        color: "transparent"
        borderColor: PanelPalette.white(0.14)
        borderWidth: 1
        opacity: focus.value
    }
    Item {
        id: inset
        anchors.fill: parent
        anchors.leftMargin: 7
        anchors.rightMargin: 7
    }
}
