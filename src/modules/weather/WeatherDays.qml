import QtQuick
import Zarn.Ui

// Today and the next days, one row each: the day, its symbol, its low, its bar on the days' common
// scale and its high. When the list comes on screen the bars grow in one after another, 0.035 s
// apart; without motion they are there at once.
Column {
    id: root

    // The face's days (see WeatherModule.describe).
    property var days: []
    property bool isRevealed: false

    spacing: 1
    Component.onCompleted: isRevealed = true

    Repeater {
        model: root.days

        Row {
            id: row
            objectName: "dayRow"
            required property var modelData
            required property int index
            width: root.width
            height: 19
            spacing: 8

            Text {
                objectName: "dayLabel"
                width: 74
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.label
                font: Fonts.system(11, row.modelData.isToday ? Font.DemiBold : Font.Medium, Fonts.Rounded)
                color: row.modelData.isToday ? PanelPalette.primaryText : PanelPalette.secondaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Item {
                width: 18
                height: parent.height
                WeatherGlyph {
                    anchors.centerIn: parent
                    symbol: row.modelData.symbol
                    label: row.modelData.conditionLabel
                    size: 11
                }
            }
            Item {
                width: 30
                height: parent.height
                WeatherTemperature {
                    objectName: "dayLow"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.lowText
                    celsius: row.modelData.low
                    size: 11
                    weight: Font.Medium
                    color: PanelPalette.tertiaryText
                }
            }
            WeatherRange {
                id: range
                objectName: "dayRange"
                width: row.width - 74 - 18 - 30 - 30 - 4 * 8
                anchors.verticalCenter: parent.verticalCenter
                from: row.modelData.from
                to: row.modelData.to
                readonly property bool shown: !Motion.usesTranslation || root.isRevealed
                opacity: reveal.value
                transform: Scale {
                    origin.x: range.width / 2
                    xScale: 0.3 + 0.7 * reveal.value
                }

                MotionValue {
                    id: reveal
                    curve: Motion.content
                    target: 0
                    Component.onCompleted: {
                        if (!Motion.usesTranslation) {
                            target = 1
                            snap()
                        }
                    }
                }
                // Each bar starts index × 0.035 s after the first, which waits 0.05 s.
                Timer {
                    running: range.shown && reveal.target < 1
                    interval: row.index * 35 + 50
                    onTriggered: reveal.target = 1
                }
            }
            WeatherTemperature {
                objectName: "dayHigh"
                width: 30
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.highText
                celsius: row.modelData.high
                size: 11
                weight: Font.DemiBold
                color: PanelPalette.primaryText
            }
        }
    }
}
