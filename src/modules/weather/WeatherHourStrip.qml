import QtQuick
import Zarn.Ui

// The coming hours side by side, the hour in progress first: each cell its hour, its symbol and its
// temperature. The strip keeps its natural width, so a view that offers several strips can measure
// each.
Row {
    id: root

    // The face's hours (see WeatherModule.describe), of which the first `count` are shown.
    property var hours: []
    property int count: 6

    spacing: 10

    Repeater {
        model: root.hours.slice(0, root.count)

        Column {
            objectName: "hourCell"
            required property var modelData
            width: Math.max(24, implicitWidth)
            spacing: 2

            Text {
                objectName: "hourLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                text: modelData.label
                font: Fonts.system(9.5, Font.Medium)
                color: PanelPalette.tertiaryText
                maximumLineCount: 1
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: glyph.implicitWidth
                height: 15
                WeatherGlyph {
                    id: glyph
                    anchors.centerIn: parent
                    symbol: modelData.symbol
                    label: modelData.conditionLabel
                    size: 11
                }
            }
            WeatherTemperature {
                anchors.horizontalCenter: parent.horizontalCenter
                text: modelData.temperatureText
                celsius: modelData.celsius
                size: 10.5
                weight: Font.DemiBold
                color: PanelPalette.secondaryText
            }
        }
    }
}
