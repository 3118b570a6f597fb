import QtQuick
import Zarn.Clocks
import Zarn.Ui

// The tall face of a zone: the city under its sun or moon, the time large (dimmed at night), its
// day period and day-shift badge, then the offset from this computer's zone.
Item {
    id: root

    // The zone's identifier; one that names no zone shows this computer's time.
    property string identifier
    property date now
    readonly property var face: ClockFaces.face(identifier, now)

    implicitWidth: Math.max(header.implicitWidth, timeRow.implicitWidth, offset.naturalWidth)
    implicitHeight: 15 + 1 + 30 + 1 + offset.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: face.city + " " + face.time + " " + face.dayPeriod + " " + face.offset

    Row {
        id: header
        height: 15
        spacing: 3
        DaylightMark {
            objectName: "daylightMark"
            anchors.verticalCenter: parent.verticalCenter
            isDay: root.face.isDay
            size: 9
        }
        FittingText {
            objectName: "cityLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(naturalWidth, root.width - 12))
            text: root.face.city
            size: 11
            weight: Font.DemiBold
            design: Fonts.Rounded
            minimumScale: 0.8
            color: PanelPalette.secondaryText
        }
    }
    Item {
        y: 16
        width: root.width
        height: 30
        Row {
            id: timeRow
            anchors.bottom: parent.bottom
            spacing: 2
            // Squeezed to 65 % before anything is cut.
            scale: implicitWidth > root.width && implicitWidth > 0 ? Math.max(0.65, root.width / implicitWidth) : 1
            transformOrigin: Item.BottomLeft
            FigureText {
                id: time
                objectName: "timeText"
                text: root.face.time
                font: Fonts.monospacedDigits(22, Font.Medium)
                color: root.face.isDay ? PanelPalette.white(0.92) : PanelPalette.white(0.92 * 0.78)
            }
            Text {
                objectName: "dayPeriod"
                visible: text.length > 0
                anchors.baseline: time.baseline
                text: root.face.dayPeriod
                font: Fonts.system(9.5, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
            Text {
                objectName: "dayShiftBadge"
                visible: text.length > 0
                anchors.baseline: time.baseline
                anchors.baselineOffset: -9
                text: root.face.dayShiftBadge
                font: Fonts.system(9, Font.Bold, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
        }
    }
    FittingText {
        id: offset
        objectName: "offsetText"
        y: 47
        width: root.width
        text: root.face.offset
        size: 10
        minimumScale: 0.8
        color: PanelPalette.tertiaryText
    }
}
