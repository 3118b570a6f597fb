import QtQuick
import Zarn.Ui

// One dim line of explanation in the city picker: a symbol and a text of at most two lines.
Item {
    id: root

    property string symbol
    property string text

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 6

    Row {
        id: row
        x: 10
        y: 6
        width: root.width - 20
        spacing: 7
        Symbol {
            id: glyph
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 11
            color: PanelPalette.tertiaryText
        }
        Text {
            objectName: "noteText"
            width: Math.min(implicitWidth, row.width - glyph.width - 7)
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: Fonts.system(11.5)
            color: PanelPalette.tertiaryText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
