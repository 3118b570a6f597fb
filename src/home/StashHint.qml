import QtQuick
import Zarn.Home
import Zarn.Ui

// The one-line hint a card shows inside its tile: a symbol and a text, dim, cut to one line.
Item {
    id: root

    // Shown verbatim; the caller translates it.
    property string text
    property string symbol
    // The width the hint needs in full.
    readonly property real fullWidth: glyph.width + 6 + label.implicitWidth

    implicitWidth: fullWidth
    implicitHeight: Math.max(glyph.height, label.implicitHeight)

    Symbol {
        id: glyph
        anchors.verticalCenter: parent.verticalCenter
        name: root.symbol
        size: 11
        color: PanelPalette.tertiaryText
    }
    Text {
        id: label
        objectName: "hintText"
        anchors.left: glyph.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: Fonts.system(11.5)
        color: PanelPalette.tertiaryText
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
