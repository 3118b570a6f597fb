import QtQuick
import QtQuick.Shapes
import Zarn.Ui

// A symbol of the interface by name ("magnifyingglass"), drawn from the symbol font, or from the
// table's own drawing where the font has no fitting glyph. An unknown name draws an outlined
// square, so a missing icon is seen rather than left blank.
Item {
    id: root

    // The symbol's name.
    property string name
    // Size in points (the glyph's em square).
    property real size: 12
    property color color: PanelPalette.primaryText
    // Whether the name is in the table.
    readonly property bool known: glyph.text.length > 0
    // The table's drawing for this name; empty when the font's glyph is used.
    readonly property var drawing: name.length > 0 ? Symbols.drawing(name) : ({})
    readonly property bool isDrawn: drawing.path !== undefined

    implicitWidth: size
    implicitHeight: size

    Text {
        id: glyph
        anchors.centerIn: parent
        visible: !root.isDrawn
        text: root.name.length > 0 ? Symbols.glyph(root.name) : ""
        font.family: Fonts.symbolFamily
        font.pixelSize: Math.max(1, Math.round(root.size))
        color: root.color
        renderType: Text.QtRendering
    }

    Loader {
        objectName: "symbolDrawing"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        active: root.isDrawn
        visible: active
        sourceComponent: Shape {
            id: shape
            readonly property real unit: root.size / 24
            readonly property bool stroked: root.drawing.stroke > 0
            ShapePath {
                scale: Qt.size(shape.unit, shape.unit)
                strokeColor: shape.stroked ? root.color : "transparent"
                strokeWidth: shape.stroked ? root.drawing.stroke * shape.unit : -1
                fillColor: shape.stroked ? "transparent" : root.color
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                PathSvg { path: root.drawing.path }
            }
        }
    }

    Rectangle {
        objectName: "symbolPlaceholder"
        visible: !root.known && root.name.length > 0
        anchors.centerIn: parent
        width: root.size * 0.8
        height: width
        radius: width * 0.2
        color: "transparent"
        border.width: 1
        border.color: root.color
        opacity: 0.6
    }
}
