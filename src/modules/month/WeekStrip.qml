import QtQuick
import Zarn.Month
import Zarn.Ui

// The current week in a row of equal columns, each a weekday letter over its day, from the
// calendar's first weekday. The days take no clicks: a click goes to the card beneath.
Item {
    id: root

    property date now
    property var calendar
    // Keys of the days that show the event dot.
    property var eventDays: []

    readonly property bool isSet: calendar !== undefined && calendar !== null
    readonly property var days: isSet ? MonthGrids.week(now, now, calendar) : []
    // The column labels are those of the month's grid, which begin on the same weekday.
    readonly property var labels: isSet ? MonthGrids.grid(now, now, calendar).weekdaySymbols : []
    readonly property real columnWidth: days.length > 0 ? width / days.length : 0

    implicitWidth: 119
    implicitHeight: 29

    Repeater {
        model: root.days
        Column {
            required property int index
            required property var modelData
            objectName: "stripDay"
            x: index * root.columnWidth
            anchors.verticalCenter: parent.verticalCenter
            width: root.columnWidth
            spacing: 1
            Text {
                objectName: "stripLabel"
                width: parent.width
                height: 9
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: index < root.labels.length ? root.labels[index] : ""
                font: Fonts.system(7.5, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.tertiaryText
            }
            MonthGridDayCell {
                objectName: "stripCell"
                width: parent.width
                height: 19
                day: modelData
                hasEvents: root.eventDays.indexOf(modelData.key) >= 0
                fontSize: 8.5
            }
        }
    }
}
