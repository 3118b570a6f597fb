import QtQuick
import Zarn.Home
import Zarn.Mail
import Zarn.Ui

// One message of the page: the sender's initial on a disc, the sender (bold while unread, after
// its dot) with the time, and up to two lines of subject. The whole row opens the message in
// Mail; under the pointer it lights up and shows a glyph that opens it too.
Item {
    id: root

    required property MailModule module
    // A message of the module's face: id, sender, subject, time, initial, isUnread.
    required property var message

    implicitHeight: line.implicitHeight + 18

    MotionValue { id: light; target: press.hovered || glyph.hovered ? 1 : 0; curve: Motion.hover }

    Pressable {
        id: press
        objectName: "rowPress"
        anchors.fill: parent
        pressedScale: 1
        hitShape: fill
        label: root.message.sender
        onClicked: root.module.openMessage(root.message.id)

        ContinuousRect {
            id: fill
            objectName: "rowFill"
            width: root.width
            height: root.height
            radius: 11
            color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
        }
    }

    Row {
        id: line
        x: 9
        y: 9
        width: root.width - 18
        spacing: 10
        Item {
            width: 30
            height: 30
            ContinuousRect {
                anchors.fill: parent
                capsule: true
                color: PanelPalette.surfaceRaised
            }
            Text {
                objectName: "rowInitial"
                anchors.centerIn: parent
                text: root.message.initial
                font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
        }
        Column {
            width: line.width - 40
            spacing: 3
            Item {
                width: parent.width
                height: Math.max(sender.implicitHeight, time.implicitHeight)
                Rectangle {
                    id: dot
                    objectName: "rowDot"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.message.isUnread
                    width: visible ? 7 : 0
                    height: 7
                    radius: 3.5
                    color: PanelPalette.white90
                }
                Text {
                    id: sender
                    objectName: "rowSender"
                    anchors.left: dot.right
                    anchors.leftMargin: dot.visible ? 7 : 0
                    anchors.right: time.left
                    anchors.rightMargin: 7
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.message.sender
                    font: Fonts.system(13, root.message.isUnread ? Font.Bold : Font.DemiBold, Fonts.Rounded)
                    color: root.message.isUnread ? PanelPalette.primaryText : PanelPalette.secondaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    id: time
                    objectName: "rowTime"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.message.time
                    font: Fonts.monospacedDigits(10)
                    color: PanelPalette.tertiaryText
                }
            }
            Text {
                objectName: "rowSubject"
                width: parent.width
                text: root.message.subject
                font: Fonts.system(12)
                color: PanelPalette.secondaryText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }
    }

    RowGlyph {
        id: glyph
        objectName: "openGlyph"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        opacity: light.value
        visible: opacity > 0
        symbol: "arrow.up.right"
        help: qsTr("Ouvrir dans %1").arg(root.module.face.application)
        onClicked: root.module.openMessage(root.message.id)
    }
}
