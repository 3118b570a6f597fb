import QtQuick
import Zarn.Ui

// One figure of the machine tile: a faint symbol and its value in a fixed width.
Row {
    id: root

    property string symbolName
    property string value
    property real valueWidth: 38

    spacing: 5
    Accessible.role: Accessible.StaticText
    Accessible.name: value

    Symbol {
        objectName: "measureSymbol"
        width: 20
        anchors.verticalCenter: parent.verticalCenter
        name: root.symbolName
        size: 11
        color: PanelPalette.tertiaryText
    }
    Text {
        objectName: "measureValue"
        anchors.verticalCenter: parent.verticalCenter
        width: root.valueWidth
        text: root.value
        font: Fonts.monospacedDigits(11.5, Font.Medium)
        color: PanelPalette.primaryText
        maximumLineCount: 1
    }
}
