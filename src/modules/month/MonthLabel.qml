import QtQuick
import Zarn.Month
import Zarn.Ui

// The small card's label: the abbreviated month over the year, at their natural size.
Column {
    id: root

    property date now
    property var calendar
    readonly property bool isSet: calendar !== undefined && calendar !== null

    spacing: 1

    Text {
        objectName: "labelMonth"
        text: root.isSet ? MonthTexts.shortMonthName(root.now, root.calendar) : ""
        font: Fonts.system(11.5, Font.DemiBold, Fonts.Rounded)
        color: PanelPalette.secondaryText
        maximumLineCount: 1
    }
    Text {
        objectName: "labelYear"
        text: root.isSet ? MonthTexts.year(root.now, root.calendar) : ""
        font: Fonts.monospacedDigits(9.5)
        color: PanelPalette.tertiaryText
        maximumLineCount: 1
    }
}
