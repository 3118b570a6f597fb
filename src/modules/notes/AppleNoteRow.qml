import QtQuick
import Zarn.Home
import Zarn.Panel
import Zarn.Ui
import Zarn.Notes

// One note of the page: its title and the first line of its text, and how long ago it changed;
// under the pointer the date gives way to the copy and send actions. A click opens the note in
// Notes.
Item {
    id: root

    required property AppleNotesModule module
    required property string noteID
    required property string title
    required property string preview
    required property string date
    required property string shareText

    readonly property bool isHovered: press.hovered || share.hovered

    implicitHeight: lines.implicitHeight + 14

    MotionValue { id: light; target: root.isHovered ? 1 : 0; curve: Motion.hover }

    Pressable {
        id: press
        objectName: "rowPress"
        anchors.fill: parent
        pressedScale: 0.99
        hitShape: fill
        label: root.title
        onClicked: root.module.showNote(root.noteID)

        ContinuousRect {
            id: fill
            objectName: "rowFill"
            width: root.width
            height: root.height
            radius: 9
            color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
        }
    }

    Column {
        id: lines
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 20 - 6 - Math.max(dateText.implicitWidth, share.implicitWidth) - 8
        spacing: 1
        Text {
            objectName: "rowTitle"
            width: parent.width
            text: root.title
            font: Fonts.system(12.5, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.primaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "rowPreview"
            visible: root.preview.length > 0
            width: parent.width
            text: root.preview
            font: Fonts.system(11)
            color: PanelPalette.tertiaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Text {
        id: dateText
        objectName: "rowDate"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: root.date
        font: Fonts.system(10.5)
        color: PanelPalette.tertiaryText
        opacity: 1 - light.value
        visible: opacity > 0
    }
    ShareActions {
        id: share
        objectName: "rowShare"
        readonly property bool hovered: hoverProbe.hovered
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        shareText: root.shareText
        opacity: light.value
        visible: ShareEnvironment.isAvailable && opacity > 0
        HoverHandler { id: hoverProbe }
    }
}
