import QtQuick
import Zarn.Ui

// The small tile's one line: the unread dot, then the name and the preview, or the name alone when
// both do not fit.
Item {
    id: root

    // A conversation row of the module: name, preview, isUnread.
    required property var conversation

    implicitHeight: 16

    Rectangle {
        id: dot
        objectName: "lineDot"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.conversation.isUnread
        width: visible ? 6 : 0
        height: 6
        radius: 3
        color: PanelPalette.white(0.92)
    }
    FirstThatFits {
        anchors.left: dot.right
        anchors.leftMargin: dot.visible ? 6 : 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Row {
            spacing: 6
            Text {
                id: fullName
                objectName: "lineName"
                text: root.conversation.name
                font: Fonts.system(12, root.conversation.isUnread ? Font.DemiBold : Font.Medium, Fonts.Rounded)
                color: PanelPalette.white(0.92)
            }
            Text {
                objectName: "linePreview"
                anchors.baseline: fullName.baseline
                text: root.conversation.preview
                font: Fonts.system(11)
                color: PanelPalette.white(root.conversation.isUnread ? 0.45 : 0.3)
            }
        }
        Text {
            objectName: "lineName"
            width: parent.width
            text: root.conversation.name
            font: Fonts.system(12, root.conversation.isUnread ? Font.DemiBold : Font.Medium, Fonts.Rounded)
            color: PanelPalette.white(0.92)
            elide: Text.ElideRight
        }
    }
}
