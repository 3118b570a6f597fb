import QtQuick
import Zarn.Ui

// The card that asks before a deletion, 330 points wide. The texts come already looked up and are
// shown as they are.
Item {
    id: root

    property string title
    property string message
    // The label of the confirming button.
    property string confirmTitle

    signal confirm()
    signal cancel()

    width: 330
    implicitWidth: 330
    implicitHeight: column.implicitHeight + 28
    height: implicitHeight

    Accessible.role: Accessible.Dialog
    Accessible.name: root.title

    // The shadow: black at 0.55, 14 points soft, 6 points down.
    ContinuousRect {
        x: -14
        y: 6 - 14
        width: root.width + 28
        height: root.height + 28
        radius: 28
        feather: 14
        color: Qt.rgba(0, 0, 0, 0.55)
    }
    ContinuousRect {
        objectName: "cardFill"
        anchors.fill: parent
        radius: 14
        color: PanelPalette.grey(0.12)
        borderColor: PanelPalette.white(0.14)
        borderWidth: 1
    }
    // Clicks on the card stay on the card.
    MouseArea { anchors.fill: parent }

    Column {
        id: column
        x: 14
        y: 14
        width: root.width - 28
        spacing: 6

        Text {
            objectName: "confirmationTitle"
            width: parent.width
            text: root.title
            font: Fonts.system(13, Font.Bold, Fonts.Rounded)
            color: PanelPalette.white(0.92)
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            minimumPointSize: 13 * 0.8 * 0.75
        }
        // The message at full size, unseen: when three lines do not hold it, the message shown
        // shrinks to 0.9 of the size before it is cut.
        Text {
            id: fullSizeMessage
            visible: false
            width: parent.width
            text: root.message
            font: Fonts.system(11)
            wrapMode: Text.WordWrap
            maximumLineCount: 3
        }
        Text {
            objectName: "confirmationMessage"
            width: parent.width
            text: root.message
            font: Fonts.system(fullSizeMessage.truncated ? 11 * 0.9 : 11)
            color: PanelPalette.white(0.45)
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        Item {
            width: parent.width
            height: buttons.height + 5
            Row {
                id: buttons
                y: 5
                anchors.right: parent.right
                spacing: 6
                FaceLockButton {
                    objectName: "confirmationCancel"
                    title: qsTr("Annuler")
                    symbol: "xmark"
                    width: implicitWidth
                    onClicked: root.cancel()
                }
                FaceLockButton {
                    objectName: "confirmationConfirm"
                    title: root.confirmTitle
                    symbol: "trash"
                    isProminent: true
                    width: implicitWidth
                    onClicked: root.confirm()
                }
            }
        }
    }
}
