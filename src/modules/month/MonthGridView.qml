import QtQuick
import Zarn.Month
import Zarn.Ui

// A month grid drawn to the size it is given: an optional row of weekday letters above the weeks,
// every row sharing the height and every column a seventh of the width. Blank cells draw nothing.
// The countdown's date picker passes a pick action and the selected day; the month's own views pass
// the busy days.
Item {
    id: root

    // The month to draw (a monthGrid); none draws nothing.
    property var grid
    // Keys of the days that show the event dot.
    property var eventDays: []
    // The key of the selected day; undefined selects none.
    property var selectedKey: undefined
    // The size of the day numbers in points.
    property real fontSize: 10.5
    property bool showsWeekdays: true
    // Called with a day's date when it is picked; null: the cells are not interactive.
    property var pickAction: null

    readonly property int headerRows: showsWeekdays ? 1 : 0
    readonly property bool hasGrid: grid !== undefined && grid !== null
    readonly property int rowCount: (hasGrid ? grid.weekCount : 0) + headerRows
    readonly property real rowHeight: rowCount > 0 ? height / rowCount : 0
    readonly property real columnWidth: width / 7

    implicitWidth: 210
    implicitHeight: 160

    Repeater {
        model: root.showsWeekdays && root.hasGrid ? root.grid.weekdaySymbols : []
        Text {
            required property int index
            required property string modelData
            objectName: "weekdaySymbol"
            x: index * root.columnWidth
            width: root.columnWidth
            height: root.rowHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: modelData
            font: Fonts.system(root.fontSize * 0.82, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.tertiaryText
        }
    }

    Repeater {
        model: root.hasGrid ? root.grid.cells : []
        MonthGridDayCell {
            required property int index
            required property var modelData
            // A blank cell comes as no value at all.
            readonly property bool isDay: modelData !== null && modelData !== undefined
            objectName: isDay ? "dayCell" : "blankCell"
            x: (index % 7) * root.columnWidth
            y: (root.headerRows + Math.floor(index / 7)) * root.rowHeight
            width: root.columnWidth
            height: root.rowHeight
            day: isDay ? modelData : null
            hasEvents: isDay && root.eventDays.indexOf(modelData.key) >= 0
            isSelected: isDay && root.selectedKey !== undefined && root.selectedKey === modelData.key
            fontSize: root.fontSize
            pickAction: root.pickAction
        }
    }
}
