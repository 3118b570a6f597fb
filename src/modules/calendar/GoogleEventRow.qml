import QtQuick
import Zarn.Calendar
import Zarn.Home
import Zarn.Ui

// One event of the week: its calendar's colour, its title, and a line with its time, "en cours"
// while it runs and its place; at the end "Rejoindre" for a meeting, or the glyph that shows it in
// the calendar application, dimmed until the row is hovered. The row lights up under the pointer;
// rows are kept by event, so the light stays across a read that keeps the event.
Item {
    id: root

    required property GoogleCalendarModule module
    // A row of the module's week: id, title, detail, hasTint, tint, hasLink.
    required property var row
    readonly property bool isHovered: hover.hovered

    implicitHeight: Math.max(38, column.implicitHeight + 10)

    MotionValue { id: light; target: root.isHovered ? 1 : 0; curve: Motion.hover }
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
        y: 5 + 2
        width: 3
        height: root.height - 10 - 4
        capsule: true
        color: root.row.hasTint ? root.row.tint : PanelPalette.tertiaryText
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
        Text {
            objectName: "rowDetail"
            width: parent.width
            text: root.row.detail
            font: Fonts.monospacedDigits(10.5)
            color: PanelPalette.tertiaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: root.row.hasLink ? join.width : 22
        height: root.row.hasLink ? join.height : 22
        WidgetActionButton {
            id: join
            objectName: "joinButton"
            visible: root.row.hasLink
            title: qsTr("Rejoindre")
            symbol: "video"
            onClicked: root.module.join(root.row.id)
        }
        RowGlyph {
            objectName: "openGlyph"
            visible: !root.row.hasLink
            opacity: root.isHovered ? 1 : 0.6
            symbol: "arrow.up.right"
            help: qsTr("Ouvrir dans Calendrier")
            onClicked: root.module.openInCalendar(root.row.id)
        }
    }
}
