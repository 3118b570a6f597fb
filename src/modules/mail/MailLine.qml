import QtQuick
import Zarn.Ui

// One message on one line of the card: the unread dot (which keeps its place when the message is
// read), the sender, the subject and the time, which is never cut.
Item {
    id: root

    // A message of the module's face: sender, subject, time, isUnread.
    required property var message

    implicitHeight: 18
    height: 18

    Rectangle {
        id: dot
        objectName: "lineDot"
        anchors.verticalCenter: parent.verticalCenter
        width: 6
        height: 6
        radius: 3
        color: PanelPalette.white90
        opacity: root.message.isUnread ? 1 : 0
    }
    Text {
        id: sender
        objectName: "lineSender"
        anchors.left: dot.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, (time.x - 4 - x) * 0.6)
        text: root.message.sender
        font: Fonts.system(12, root.message.isUnread ? Font.DemiBold : Font.Medium, Fonts.Rounded)
        color: PanelPalette.primaryText
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        objectName: "lineSubject"
        anchors.left: sender.right
        anchors.leftMargin: 6
        anchors.right: time.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: root.message.subject
        font: Fonts.system(11)
        color: root.message.isUnread ? PanelPalette.secondaryText : PanelPalette.tertiaryText
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: time
        objectName: "lineTime"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.message.time
        font: Fonts.monospacedDigits(9.5)
        color: PanelPalette.tertiaryText
    }
}
