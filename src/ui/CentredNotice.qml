import QtQuick
import Zarn.Ui

// A notice centred in a page: a symbol, a title, a message that wraps, and below them a small
// spinner or a button (at most 200 points wide) when one is given.
Item {
    id: root

    property string symbol
    property string title
    property string message
    property bool showsSpinner: false
    property string buttonTitle
    property string buttonSymbol
    signal buttonClicked()

    Column {
        anchors.verticalCenter: parent.verticalCenter
        x: 24
        width: parent.width - 48
        spacing: 10
        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.symbol
            size: 30
            color: PanelPalette.tertiaryText
        }
        Text {
            objectName: "noticeTitle"
            width: parent.width
            text: root.title
            font: Fonts.system(13.5, Font.Medium, Fonts.Rounded)
            color: PanelPalette.secondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Text {
            objectName: "noticeMessage"
            visible: text.length > 0
            width: parent.width
            text: root.message
            font: Fonts.system(11)
            color: PanelPalette.tertiaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Item {
            visible: root.showsSpinner || root.buttonTitle.length > 0
            width: parent.width
            height: visible ? 4 + (root.showsSpinner ? spinner.height : button.implicitHeight) : 0
            Spinner {
                id: spinner
                objectName: "noticeSpinner"
                visible: root.showsSpinner
                running: visible
                y: 4
                anchors.horizontalCenter: parent.horizontalCenter
                width: 16
                height: 16
                color: PanelPalette.tertiaryText
            }
            ZarnTextButton {
                id: button
                objectName: "noticeButton"
                visible: root.buttonTitle.length > 0
                y: 4
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(200, parent.width)
                title: root.buttonTitle
                symbolName: root.buttonSymbol
                onClicked: root.buttonClicked()
            }
        }
    }
}
