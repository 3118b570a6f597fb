import QtQuick
import Zarn.Messages
import Zarn.Ui

// A conversation on the large tile: avatar letter, name and preview (or the name alone when both
// do not fit), date and the unread dot, which keeps its place when read. A click opens the page on
// the conversation's thread.
Pressable {
    id: root

    required property MessagesModule module
    // A conversation row of the module.
    required property var conversation

    pressedScale: 0.99
    hitShape: fill
    label: conversation.name
    implicitHeight: 22
    onClicked: module.open(conversation.id, true)

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: fill
        objectName: "miniRowFill"
        anchors.fill: parent
        radius: 8
        color: PanelPalette.white(0.1 * light.value)
    }
    Item {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        Item {
            id: avatar
            width: 22
            height: 22
            anchors.verticalCenter: parent.verticalCenter
            ContinuousRect { anchors.fill: parent; capsule: true; color: PanelPalette.white(0.1) }
            Text {
                objectName: "miniInitials"
                anchors.centerIn: parent
                text: root.conversation.initials
                font: Fonts.system(10.5, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.white(0.45)
            }
        }
        FirstThatFits {
            anchors.left: avatar.right
            anchors.leftMargin: 8
            anchors.right: date.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            Row {
                spacing: 8
                Text {
                    id: fullName
                    objectName: "miniName"
                    text: root.conversation.name
                    font: Fonts.system(12, root.conversation.isUnread ? Font.DemiBold : Font.Normal, Fonts.Rounded)
                    color: PanelPalette.white(0.92)
                }
                Text {
                    objectName: "miniPreview"
                    anchors.baseline: fullName.baseline
                    text: root.conversation.preview
                    font: Fonts.system(11.5)
                    color: PanelPalette.white(root.conversation.isUnread ? 0.45 : 0.3)
                }
                // The flexible space of at least 4 points.
                Item { width: 4; height: 1 }
            }
            Text {
                objectName: "miniName"
                width: parent.width
                text: root.conversation.name
                font: Fonts.system(12, root.conversation.isUnread ? Font.DemiBold : Font.Normal, Fonts.Rounded)
                color: PanelPalette.white(0.92)
                elide: Text.ElideRight
            }
        }
        Text {
            id: date
            objectName: "miniDate"
            anchors.right: dot.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.conversation.date
            font: Fonts.monospacedDigits(9.5)
            color: PanelPalette.white(0.3)
        }
        Rectangle {
            id: dot
            objectName: "miniDot"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: PanelPalette.white(0.92)
            opacity: root.conversation.isUnread ? 1 : 0
        }
    }
}
