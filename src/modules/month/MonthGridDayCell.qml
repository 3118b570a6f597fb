import QtQuick
import Zarn.Month
import Zarn.Ui

// One day of the month grid: its number; today's light pill, else the selection ring, else (when
// the cell can be picked and the pointer is over it) a faint hover pill; and the event dot. With a
// pick action the whole cell is a button that shrinks while pressed and hands over the day's date;
// without one it takes no clicks at all.
Item {
    id: root

    // The day drawn (a monthDay); null draws nothing.
    property var day: null
    property bool hasEvents: false
    property bool isSelected: false
    // The size of the number in points; every other size derives from it and the cell's size.
    property real fontSize: 10.5
    // Called with the day's date when the cell is picked; null leaves the cell passive.
    property var pickAction: null

    readonly property bool hasDay: day !== null && day !== undefined
    readonly property bool isToday: hasDay && day.isToday
    readonly property bool isPickable: pickAction !== null && pickAction !== undefined
    readonly property bool isHovered: isPickable && press.hovered
    readonly property var geometry: MonthGrids.cellGeometry(width, height, fontSize)

    // One element for assistive technology: the day in words, selected when chosen or today.
    Accessible.role: isPickable ? Accessible.Button : Accessible.StaticText
    Accessible.name: hasDay ? MonthGrids.dayLabel(day.date) : ""
    Accessible.selected: isSelected || isToday

    Pressable {
        id: press
        anchors.fill: parent
        visible: root.hasDay
        pressedScale: 0.9
        takesPresses: root.isPickable
        actionEnabled: root.isPickable
        label: root.Accessible.name
        onClicked: root.pickAction(root.day.date)

        MotionValue {
            id: hoverLight
            objectName: "hoverLight"
            target: root.isHovered && !root.isToday && !root.isSelected ? 1 : 0
            curve: Motion.hover
        }

        Item {
            width: root.width
            height: root.height

            ContinuousRect {
                objectName: "todayPill"
                visible: root.isToday
                anchors.centerIn: parent
                width: root.geometry.pillWidth
                height: root.geometry.pillHeight
                capsule: true
                color: Qt.rgba(0.96, 0.94, 0.90, 1)
            }
            ContinuousRect {
                objectName: "selectionRing"
                visible: !root.isToday && root.isSelected
                anchors.centerIn: parent
                width: root.geometry.pillWidth
                height: root.geometry.pillHeight
                capsule: true
                color: "transparent"
                borderColor: PanelPalette.primaryText
                borderWidth: 1.2
            }
            ContinuousRect {
                objectName: "hoverPill"
                visible: !root.isToday && !root.isSelected && hoverLight.value > 0
                opacity: hoverLight.value
                anchors.centerIn: parent
                width: root.geometry.pillWidth
                height: root.geometry.pillHeight
                capsule: true
                color: Qt.rgba(1, 1, 1, 0.10)
            }
            Text {
                objectName: "dayNumber"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: root.hasDay ? String(root.day.number) : ""
                font: Fonts.monospacedDigits(root.fontSize, root.isToday ? Font.Bold : Font.Medium)
                color: root.isToday ? PanelPalette.ink
                     : root.isSelected ? PanelPalette.primaryText
                     : root.hasDay && root.day.isPast ? PanelPalette.tertiaryText
                     : PanelPalette.secondaryText
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.max(1, Math.floor(root.fontSize * 0.6))
                minimumPointSize: root.fontSize * 0.6 * 0.75
            }
            Rectangle {
                objectName: "eventDot"
                visible: root.hasEvents && root.hasDay
                width: root.geometry.dot
                height: root.geometry.dot
                radius: width / 2
                x: root.width / 2 + root.geometry.dotX - width / 2
                y: root.height / 2 + root.geometry.dotY - height / 2
                // Dark inside today's pill when it sits under the number, light everywhere else.
                color: root.isToday && root.geometry.isTall ? PanelPalette.ink : Qt.rgba(1, 1, 1, 0.92 * 0.85)
            }
        }
    }
}
