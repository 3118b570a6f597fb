import QtQuick
import Zarn.Ui

// A memory category: its dot, its name and its amount ("—" without a reading).
Row {
    id: root

    property color color
    property string title
    // The formatted amount; undefined without a reading.
    property var amount: undefined
    property bool showsTitle: true

    spacing: 4
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 5
        height: 5
        radius: 2.5
        color: root.color
    }
    Text {
        visible: root.showsTitle
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        font: Fonts.system(9.5, Font.Medium)
        color: PanelPalette.tertiaryText
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.amount === undefined || root.amount === null ? "—" : root.amount
        font: Fonts.monospacedDigits(9.5, Font.Medium)
        color: PanelPalette.secondaryText
    }
}
