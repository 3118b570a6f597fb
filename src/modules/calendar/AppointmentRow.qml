import QtQuick
import Zarn.Calendar
import Zarn.Home
import Zarn.Ui

// One appointment of the page: its calendar's colour, its title, its time with "· en cours" while
// it runs and its place when it has no meeting link; at the end "Rejoindre" for a meeting, or the
// glyph that shows it in the calendar application. The row lights up under the pointer.
Item {
    id: root

    required property CalendarModule module
    // A row of the module's face: id, title, timeText, inProgress, detail, hasLink, tint.
    required property var row

    implicitHeight: Math.max(42, column.implicitHeight + 14)

    MotionValue { id: light; target: hover.hovered ? 1 : 0; curve: Motion.hover }
    HoverHandler { id: hover }

    ContinuousRect {
        objectName: "rowFill"
        anchors.fill: parent
        radius: 9
        color: PanelPalette.faded(PanelPalette.surface, light.value)
    }
    ContinuousRect {
        id: bar
        objectName: "tintBar"
        x: 8
        y: 7 + 2
        width: 3
        height: root.height - 14 - 4
        capsule: true
        color: root.row.tint !== undefined ? root.row.tint : PanelPalette.tertiaryText
    }
    Column {
        id: column
        anchors.left: bar.right
        anchors.leftMargin: 10
        anchors.right: trailing.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "rowTitle"
            width: parent.width
            text: root.row.title
            font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
            color: PanelPalette.primaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Row {
            width: parent.width
            spacing: 5
            Text {
                id: time
                objectName: "rowTime"
                text: root.row.timeText
                font: Fonts.monospacedDigits(10.5)
                color: PanelPalette.tertiaryText
            }
            Text {
                id: running
                objectName: "rowInProgress"
                visible: root.row.inProgress
                text: qsTr("· en cours")
                font: Fonts.system(10.5)
                color: PanelPalette.secondaryText
            }
            Text {
                objectName: "rowLocation"
                visible: root.row.detail.length > 0
                width: Math.min(implicitWidth, parent.width - time.width - (running.visible ? running.width + 5 : 0) - 5)
                text: root.row.detail
                font: Fonts.system(10.5)
                color: PanelPalette.tertiaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: root.row.hasLink ? 112 : 22
        height: childrenRect.height
        ZarnTextButton {
            objectName: "joinButton"
            visible: root.row.hasLink
            width: 112
            title: qsTr("Rejoindre")
            symbolName: "video"
            onClicked: root.module.join(root.row.id)
        }
        RowGlyph {
            objectName: "openGlyph"
            visible: !root.row.hasLink
            symbol: "arrow.up.right"
            help: qsTr("Ouvrir dans Calendrier")
            onClicked: root.module.openInCalendar(root.row.id)
        }
    }
}
