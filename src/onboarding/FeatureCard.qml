import QtQuick
import Zarn.Ui

// One card of the features page: a symbol, a title and a line of detail on a faint rounded card.
Item {
    id: root
    objectName: "featureCard"

    property string symbol
    property string title
    property string detail
    // Whether the card has made its entrance.
    property bool shown: false

    implicitHeight: column.implicitHeight + 24

    ContinuousRect {
        anchors.fill: parent
        radius: 12
        color: PanelPalette.white(0.055)
        borderWidth: 1
        borderColor: PanelPalette.white(0.07)
    }
    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8
        Item {
            width: parent.width
            height: 24
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbol
                size: 20
                color: Qt.rgba(0.96, 0.94, 0.90, 1)
            }
        }
        Text {
            width: parent.width
            text: root.title
            font: Fonts.system(13, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.white(0.92)
            wrapMode: Text.WordWrap
        }
        Text {
            objectName: "featureDetail"
            width: parent.width
            text: root.detail
            font: Fonts.system(11)
            color: PanelPalette.white(0.45)
            wrapMode: Text.WordWrap
        }
    }
}
