import QtQuick
import Zarn.Messages
import Zarn.Ui

// A conversation of the page's list: avatar, name and date, preview, and the unread dot. A click
// opens its thread.
Pressable {
    id: root

    required property MessagesModule module
    // A conversation row of the module.
    required property var conversation

    pressedScale: 0.99
    hitShape: fill
    label: conversation.name
    implicitHeight: Math.max(avatar.height, texts.implicitHeight) + 16
    onClicked: module.open(conversation.id)

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: fill
        objectName: "rowFill"
        anchors.fill: parent
        radius: 10
        color: PanelPalette.white(0.055 * light.value)
    }
    Avatar {
        id: avatar
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        initial: root.conversation.initials
        isGroup: root.conversation.isGroup
    }
    Column {
        id: texts
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: dot.visible ? dot.left : parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Item {
            width: parent.width
            height: Math.max(name.implicitHeight, date.implicitHeight)
            Text {
                id: name
                objectName: "rowName"
                anchors.left: parent.left
                anchors.right: date.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                text: root.conversation.name
                font: Fonts.system(13, root.conversation.isUnread ? Font.DemiBold : Font.Medium, Fonts.Rounded)
                color: PanelPalette.white(0.92)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: date
                objectName: "rowDate"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.conversation.date
                font: Fonts.monospacedDigits(10)
                color: PanelPalette.white(0.3)
            }
        }
        Text {
            objectName: "rowPreview"
            width: parent.width
            text: root.conversation.preview
            font: Fonts.system(11.5)
            color: PanelPalette.white(root.conversation.isUnread ? 0.45 : 0.3)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Rectangle {
        id: dot
        objectName: "rowDot"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: root.conversation.isUnread
        width: 7
        height: 7
        radius: 3.5
        color: PanelPalette.white(0.92)
    }
}
