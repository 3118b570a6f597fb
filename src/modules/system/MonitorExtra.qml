import QtQuick
import Zarn.Ui

// One extra of the page's bottom row: a dim symbol and its text.
Row {
    id: root

    property string symbol
    property string text

    spacing: 5
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Symbol {
        anchors.verticalCenter: parent.verticalCenter
        name: root.symbol
        size: 10
        color: PanelPalette.tertiaryText
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: Fonts.monospacedDigits(10.5, Font.Medium)
        color: PanelPalette.secondaryText
    }
}
