import QtQuick
import Zarn.Ui

// A quiet note in a list: a symbol, a text that wraps, and a small button when it has something to
// offer.
Item {
    id: root

    property string symbol
    property string text
    // Empty: no button.
    property string actionTitle
    property bool isSpaced: false

    signal activated()

    implicitWidth: 240
    implicitHeight: (isSpaced ? 4 : 0) + Math.max(note.implicitHeight, button.visible ? button.height : 0) + 8

    Item {
        id: glyphBox
        x: 8
        y: (root.isSpaced ? 4 : 0) + 4
        width: 18
        height: note.lineHeight > 0 ? Math.min(note.implicitHeight, 14) : 14
        Symbol {
            anchors.centerIn: parent
            name: root.symbol
            size: 10
            color: PanelPalette.white(0.3)
        }
    }
    Text {
        id: note
        objectName: "noticeText"
        readonly property real lineHeight: font.pixelSize
        x: glyphBox.x + glyphBox.width + 8
        y: glyphBox.y
        width: root.width - x - 8 - (button.visible ? button.width + 4 : 0)
        text: root.text
        wrapMode: Text.WordWrap
        font: Fonts.system(10.5)
        color: PanelPalette.white(0.3)
    }
    GitHubFooterButton {
        id: button
        objectName: "noticeButton"
        visible: root.actionTitle.length > 0
        x: root.width - 8 - width
        y: glyphBox.y - 3
        title: root.actionTitle
        symbol: "arrow.up.right"
        onClicked: root.activated()
    }
}
