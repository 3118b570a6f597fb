import QtQuick
import Zarn.Clocks
import Zarn.Ui

// The compact face of a zone: the time with its day period and day-shift badge, then the city
// under its sun or moon.
Item {
    id: root

    property string identifier
    property date now
    readonly property var face: ClockFaces.face(identifier, now)

    implicitWidth: Math.max(timeRow.implicitWidth, cityRow.implicitWidth)
    implicitHeight: timeRow.implicitHeight + 1 + cityRow.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: face.time + " " + face.dayPeriod + " " + face.city

    Row {
        id: timeRow
        spacing: 1.5
        scale: implicitWidth > root.width && implicitWidth > 0 ? Math.max(0.7, root.width / implicitWidth) : 1
        transformOrigin: Item.TopLeft
        FigureText {
            id: time
            objectName: "timeText"
            text: root.face.time
            font: Fonts.monospacedDigits(13.5, Font.DemiBold)
            color: PanelPalette.white(0.92)
        }
        Text {
            objectName: "dayPeriod"
            visible: text.length > 0
            anchors.baseline: time.baseline
            text: root.face.dayPeriod
            font: Fonts.system(8, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.secondaryText
        }
        Text {
            objectName: "dayShiftBadge"
            visible: text.length > 0
            anchors.baseline: time.baseline
            anchors.baselineOffset: -6
            text: root.face.dayShiftBadge
            font: Fonts.system(7.5, Font.Bold, Fonts.Rounded)
            color: PanelPalette.secondaryText
        }
    }
    Row {
        id: cityRow
        y: timeRow.height + 1
        spacing: 2
        DaylightMark {
            objectName: "daylightMark"
            anchors.verticalCenter: parent.verticalCenter
            isDay: root.face.isDay
            size: 7
        }
        FittingText {
            objectName: "cityLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(naturalWidth, root.width - 12))
            text: root.face.city
            size: 9.5
            minimumScale: 0.75
            color: PanelPalette.tertiaryText
        }
    }
}
