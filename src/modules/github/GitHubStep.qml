import QtQuick
import Zarn.Ui

// The numbered title of a set-up step: the digit on a light disc, then the title.
Row {
    id: root

    property int number: 1
    property string title

    spacing: 7
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        radius: 8
        color: PanelPalette.white(0.92)
        Text {
            anchors.centerIn: parent
            text: root.number
            font: Fonts.system(10, Font.Bold, Fonts.Rounded)
            color: PanelPalette.grey(0.08)
        }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        font: Fonts.system(12.5, Font.DemiBold, Fonts.Rounded)
        color: PanelPalette.white(0.92)
    }
}
