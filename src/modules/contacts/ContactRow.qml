import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Contacts

// One contact of the page: its picture or initials, its name and first number or address. Under the
// pointer it shows the buttons that call, FaceTime, message or write to it; a secondary click
// anywhere on the row asks the page for the menu with those actions for every number and address,
// copying, and opening the contact.
Item {
    id: root

    required property ContactsModule module
    // A row of the module's `rows`.
    required property var row

    readonly property bool isHovered: hover.hovered

    // A secondary click asked for the row's menu, at this point of the row.
    signal menuAsked(point at)

    implicitHeight: Math.max(40, line.implicitHeight + 12)

    HoverHandler { id: hover }
    MotionValue { id: light; target: root.isHovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        objectName: "rowFill"
        anchors.fill: parent
        radius: 9
        color: PanelPalette.white(0.055 * light.value)
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => root.menuAsked(eventPoint.position)
    }

    Row {
        id: line
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: glyphs.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Item {
            id: avatar
            objectName: "avatar"
            width: 30
            height: 30
            readonly property bool hasPicture: root.row.hasPicture
            ContinuousRect {
                visible: !avatar.hasPicture
                anchors.fill: parent
                capsule: true
                color: PanelPalette.white(0.1)
            }
            Text {
                objectName: "initials"
                visible: !avatar.hasPicture
                anchors.centerIn: parent
                text: root.row.initials
                font: Fonts.system(11, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
            ContactPicture {
                objectName: "picture"
                visible: avatar.hasPicture
                anchors.fill: parent
                image: root.row.picture
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - avatar.width - parent.spacing
            spacing: 2
            Text {
                objectName: "contactName"
                width: parent.width
                text: root.row.name
                font: Fonts.system(12.5, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.primaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "contactHandle"
                visible: root.row.handle.length > 0
                width: parent.width
                text: root.row.handle
                font: Fonts.system(10.5)
                color: PanelPalette.tertiaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    // The buttons keep their place while hidden.
    Row {
        id: glyphs
        objectName: "hoverGlyphs"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        opacity: light.value
        Repeater {
            model: root.row.glyphs
            RowGlyph {
                required property var modelData
                objectName: "hoverGlyph"
                symbol: modelData.symbol
                help: modelData.help
                onClicked: root.module.perform(modelData.action, modelData.value, root.row.id)
            }
        }
    }
}
