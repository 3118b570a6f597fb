import QtQuick
import Zarn.Ui
import Zarn.Panel

// One conversation of the picker: its avatar letter, its name and, while hovered, an arrow. A click
// sends the waiting item there.
Pressable {
    id: root

    // The conversation: id, name and initial.
    required property var recipient
    required property QuickActionCenter actions

    pressedScale: 0.99
    hitShape: plate
    label: recipient.name
    implicitHeight: 38
    onClicked: actions.sendTo(recipient.id)

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: plate
        anchors.fill: parent
        radius: 9
        color: PanelPalette.faded(PanelPalette.surface, light.value)
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 10

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            ContinuousRect {
                anchors.fill: parent
                capsule: true
                color: PanelPalette.surfaceRaised
            }
            Text {
                objectName: "recipientInitial"
                anchors.centerIn: parent
                text: root.recipient.initial
                font: Fonts.system(11, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
        }
        Text {
            objectName: "recipientName"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 26 - 10 - 10 - arrow.width
            text: root.recipient.name
            font: Fonts.system(12.5, Font.Normal, Fonts.Rounded)
            color: PanelPalette.primaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Symbol {
            id: arrow
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow.up.right"
            size: 10
            color: PanelPalette.tertiaryText
            opacity: root.hovered ? 1 : 0
        }
    }
}
