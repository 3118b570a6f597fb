import QtQuick
import Zarn.Ui

// A dot and its caption.
Row {
    property color color
    property string text

    spacing: 4
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 5
        height: 5
        radius: 2.5
        color: parent.color
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: parent.text
        font: Fonts.system(9.5, Font.Medium)
        color: PanelPalette.tertiaryText
    }
}
