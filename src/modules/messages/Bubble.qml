import QtQuick
import Zarn.Messages
import Zarn.Ui

// One message: the sender's name above others' messages in a group, the attachments, then the text
// in a rounded bubble. The user's messages sit on the right, others' on the left, each leaving at
// least 40 points free on the other side.
Item {
    id: root

    required property MessagesModule module
    // A message row of the module: id, text, isFromMe, senderLabel, attachments.
    required property var message
    readonly property real maxColumn: Math.max(0, width - 40 - 8)

    implicitHeight: column.implicitHeight

    Column {
        id: column
        x: root.message.isFromMe ? root.width - width : 0
        width: Math.min(root.maxColumn, implicitWidth)
        spacing: 2
        Text {
            objectName: "senderLabel"
            visible: root.message.senderLabel.length > 0
            anchors.left: root.message.isFromMe ? undefined : parent.left
            anchors.right: root.message.isFromMe ? parent.right : undefined
            text: root.message.senderLabel
            font: Fonts.system(9.5)
            color: PanelPalette.white(0.3)
        }
        Repeater {
            model: root.message.attachments
            AttachmentView {
                required property var modelData
                anchors.left: root.message.isFromMe ? undefined : parent.left
                anchors.right: root.message.isFromMe ? parent.right : undefined
                module: root.module
                attachment: modelData
                isFromMe: root.message.isFromMe
            }
        }
        Item {
            objectName: "textBubble"
            visible: root.message.text.length > 0
            anchors.left: root.message.isFromMe ? undefined : parent.left
            anchors.right: root.message.isFromMe ? parent.right : undefined
            implicitWidth: Math.min(root.maxColumn, body.implicitWidth + 22)
            implicitHeight: body.implicitHeight + 14
            width: implicitWidth
            height: visible ? implicitHeight : 0
            ContinuousRect {
                anchors.fill: parent
                radius: 13
                color: PanelPalette.white(root.message.isFromMe ? 0.1 : 0.055)
            }
            TextEdit {
                id: body
                objectName: "bubbleText"
                x: 11
                y: 7
                width: Math.min(implicitWidth, root.maxColumn - 22)
                text: root.message.text
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: Fonts.system(12.5)
                color: PanelPalette.white(0.92)
                selectionColor: PanelPalette.white(0.25)
            }
        }
    }
}
