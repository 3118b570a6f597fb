import QtQuick
import Zarn.Ui
import Zarn.Weather

// The report on the page: on the left the place (a button that opens the picker), the conditions
// now, today's range and, at the foot, when the report was fetched; on the right the coming hours
// and the next days on one scale.
Item {
    id: root

    required property WeatherModule module
    readonly property var face: module.face

    Row {
        x: 4
        width: root.width - 8
        height: root.height
        spacing: 16

        Item {
            id: left
            objectName: "overviewLeft"
            width: 170
            height: parent.height

            Column {
                width: parent.width
                spacing: 4

                WeatherCityButton {
                    objectName: "cityButton"
                    name: root.face.placeName
                    onClicked: root.module.changeCity()
                }
                Item {
                    width: parent.width
                    height: now.height + 2
                    Row {
                        id: now
                        y: 2
                        spacing: 8
                        WeatherGlyph {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: root.face.symbol ?? ""
                            label: root.face.conditionLabel ?? ""
                            size: 28
                        }
                        WeatherTemperature {
                            objectName: "pageTemperature"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.face.temperatureText ?? ""
                            celsius: root.face.celsius ?? 0
                            size: 44
                            weight: Font.Light
                            color: PanelPalette.primaryText
                        }
                    }
                }
                Text {
                    objectName: "pageConditionLabel"
                    width: parent.width
                    text: root.face.conditionLabel ?? ""
                    font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
                    color: PanelPalette.secondaryText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "pageRange"
                    visible: text.length > 0
                    text: root.face.rangeText ?? ""
                    font: Fonts.monospacedDigits(11, Font.DemiBold)
                    color: PanelPalette.tertiaryText
                }
            }

            Row {
                objectName: "statusLine"
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 5

                Spinner {
                    objectName: "fetchingIndicator"
                    visible: root.face.isFetching
                    running: visible
                    width: 11
                    height: 11
                    anchors.verticalCenter: parent.verticalCenter
                    color: PanelPalette.tertiaryText
                }
                Symbol {
                    objectName: "statusProblem"
                    visible: !root.face.isFetching && root.face.hasProblem
                    anchors.verticalCenter: parent.verticalCenter
                    name: "wifi.slash"
                    size: 9
                    color: PanelPalette.tertiaryText
                }
                Text {
                    objectName: "updatedText"
                    width: Math.min(implicitWidth, left.width - x)
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.face.updatedText ?? ""
                    font: Fonts.system(10)
                    color: PanelPalette.tertiaryText
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 10 * 0.85
                    elide: Text.ElideRight
                }
            }
        }

        Column {
            width: parent.width - left.width - 16
            spacing: 8

            Rectangle {
                objectName: "pageHours"
                width: parent.width
                height: strip.implicitHeight + 14
                radius: 10
                color: PanelPalette.white(0.055)
                clip: true
                WeatherHourStrip {
                    id: strip
                    objectName: "pageStrip"
                    x: 10
                    y: 7
                    hours: root.face.hours ?? []
                    count: 7
                    spacing: 9
                }
            }
            WeatherDays {
                objectName: "weatherDays"
                width: parent.width
                days: root.face.days ?? []
            }
        }
    }
}
