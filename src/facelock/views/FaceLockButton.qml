import QtQuick
import Zarn.Ui

// The 24-point capsule button of the face-lock views: a symbol and a title, plain (white on a faint
// fill) or prominent (near-black on white). It hugs its label, or spans its container.
Pressable {
    id: root

    property string title
    // A symbol name ("arrow.clockwise", "key").
    property string symbol
    property bool isProminent: false
    // True: as wide as the container, with tighter padding.
    property bool fillsWidth: false
    readonly property real padding: fillsWidth ? 8 : 11
    readonly property bool isHovered: hovered

    readonly property color foreground: isProminent ? Qt.rgba(0.08, 0.08, 0.08, 1) : Qt.rgba(1, 1, 1, 0.92)

    pressedScale: 0.95
    hitShape: capsule
    label: title
    implicitWidth: labelRow.implicitWidth + 2 * padding
    implicitHeight: 24
    width: fillsWidth && parent ? parent.width : implicitWidth
    height: 24

    MotionValue {
        id: hover
        target: root.isHovered ? 1 : 0
        curve: Motion.hover
    }

    ContinuousRect {
        id: capsule
        objectName: "faceLockButtonFill"
        anchors.fill: parent
        capsule: true
        color: root.isProminent
               ? Qt.rgba(1 - 0.04 * hover.value, 1 - 0.06 * hover.value, 1 - 0.10 * hover.value, 0.92 + 0.08 * hover.value)
               : Qt.rgba(1, 1, 1, 0.055 + (0.10 - 0.055) * hover.value)
    }

    Row {
        id: labelRow
        objectName: "faceLockButtonLabel"
        anchors.verticalCenter: parent.verticalCenter
        x: root.fillsWidth ? root.padding : (root.width - width) / 2
        width: root.fillsWidth ? Math.min(implicitWidth, root.width - 2 * root.padding) : implicitWidth
        spacing: 6

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 10
            color: root.foreground
        }
        Text {
            objectName: "faceLockButtonTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Fonts.system(11, Font.DemiBold)
            color: root.foreground
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
