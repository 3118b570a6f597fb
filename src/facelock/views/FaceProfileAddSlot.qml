import QtQuick
import QtQuick.Shapes
import Zarn.Ui

// The dashed cell that starts the enrolment of a new profile. Its border, disc, symbol and text
// light up together on hover.
Pressable {
    id: root

    pressedScale: 0.98
    hitShape: area
    label: qsTr("Ajouter un profil")
    implicitWidth: 220
    implicitHeight: 34

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }
    readonly property color ink: PanelPalette.white(0.45 + 0.47 * hover.value)

    ContinuousRect {
        id: area
        anchors.fill: parent
        radius: 10
        color: "transparent"
    }
    // A 1-point dashed border, 3 on and 3 off, inside the rounded rectangle.
    Shape {
        objectName: "dashedBorder"
        anchors.fill: parent
        ShapePath {
            id: outline
            readonly property real r: 9.5
            readonly property real right: root.width - 0.5
            readonly property real bottom: root.height - 0.5
            strokeColor: PanelPalette.white(0.07 + 0.07 * hover.value)
            strokeWidth: 1
            strokeStyle: ShapePath.DashLine
            dashPattern: [3, 3]
            fillColor: "transparent"
            startX: 0.5 + outline.r; startY: 0.5
            PathLine { x: outline.right - outline.r; y: 0.5 }
            PathArc { x: outline.right; y: 0.5 + outline.r; radiusX: outline.r; radiusY: outline.r }
            PathLine { x: outline.right; y: outline.bottom - outline.r }
            PathArc { x: outline.right - outline.r; y: outline.bottom; radiusX: outline.r; radiusY: outline.r }
            PathLine { x: 0.5 + outline.r; y: outline.bottom }
            PathArc { x: 0.5; y: outline.bottom - outline.r; radiusX: outline.r; radiusY: outline.r }
            PathLine { x: 0.5; y: 0.5 + outline.r }
            PathArc { x: 0.5 + outline.r; y: 0.5; radiusX: outline.r; radiusY: outline.r }
        }
    }
    Row {
        x: 6
        width: parent.width - 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Item {
            width: 24
            height: 24
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: PanelPalette.white(0.055 + 0.045 * hover.value)
            }
            Symbol {
                anchors.centerIn: parent
                name: "plus"
                size: 10
                color: root.ink
            }
        }
        Text {
            objectName: "addSlotTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - 32)
            text: qsTr("Ajouter un profil")
            font: Fonts.system(11.5, Font.Medium)
            color: root.ink
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            minimumPointSize: 11.5 * 0.8 * 0.75
        }
    }
}
