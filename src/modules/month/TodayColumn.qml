import QtQuick
import Zarn.Month
import Zarn.Ui

// The large card's column: the month's name, today's number, the weekday and the week of the year.
// Each text keeps to one line and shrinks a little before it would be cut.
Column {
    id: root

    // The day shown, and the calendar it is read in (a monthCalendar).
    property date now
    property var calendar
    readonly property bool isSet: calendar !== undefined && calendar !== null

    spacing: 0

    component Line: Text {
        property real size: 10
        property real shrinksTo: 0.75
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.max(1, Math.floor(size * shrinksTo))
        minimumPointSize: size * shrinksTo * 0.75
        elide: Text.ElideRight
    }

    Line {
        objectName: "todayMonth"
        width: root.width
        size: 10.5
        text: root.isSet ? MonthTexts.monthName(root.now, root.calendar) : ""
        font: Fonts.system(size, Font.DemiBold, Fonts.Rounded)
        color: PanelPalette.secondaryText
    }
    Item {
        width: root.width
        height: 32
        Line {
            objectName: "todayNumber"
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            size: 28
            shrinksTo: 0.7
            text: root.isSet ? MonthTexts.dayNumber(root.now, root.calendar) : ""
            font: Fonts.monospacedDigits(size, Font.Bold)
            color: PanelPalette.primaryText
        }
    }
    Line {
        objectName: "todayWeekday"
        width: root.width
        size: 10
        text: root.isSet ? MonthTexts.weekdayName(root.now, root.calendar) : ""
        font: Fonts.system(size)
        color: PanelPalette.tertiaryText
    }
    Line {
        objectName: "todayWeek"
        width: root.width
        size: 9.5
        text: root.isSet ? MonthTexts.weekText(root.now, root.calendar) : ""
        font: Fonts.system(size)
        color: Qt.rgba(1, 1, 1, 0.3 * 0.8)
    }
}
