import QtQuick
import Zarn.Ui

// A symbol of the interface by name ("magnifyingglass"), drawn from the symbol font. An unknown name
// draws an outlined square, so a missing icon is seen rather than left blank.
Item {
    id: root

    // The symbol's name.
    property string name
    // Size in points (the glyph's em square).
    property real size: 12
    property color color: PanelPalette.primaryText
    // Whether the name is in the table.
    readonly property bool known: glyph.text.length > 0

    implicitWidth: size
    implicitHeight: size

    Text {
        id: glyph
        anchors.centerIn: parent
        text: root.name.length > 0 ? Symbols.glyph(root.name) : ""
        font.family: Fonts.symbolFamily
        font.pixelSize: Math.max(1, Math.round(root.size))
        color: root.color
        renderType: Text.QtRendering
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
