import QtQuick
import Zarn.Home
import Zarn.Panel
import Zarn.Ui
import Zarn.Weather

// The weather's home card. Without a place it invites the user to choose a city; with a place and
// no report it says it is reading, or what went wrong; with a report it shows the conditions now
// and, in the large tile, as many of the coming hours as fit. A problem with a report on screen
// shows only as the header's icon. While the card is on screen it counts as a viewer of the store.
Item {
    id: root

    required property WeatherModule module
    // The size the grid shows the card at; none (-1) outside the grid.
    property int tileSize: -1
    readonly property bool isLarge: tileSize === TileSize.Large
    readonly property var face: module.face

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function open() { ViewEnvironment.openModule("weather") }

    WidgetDemandTracker {
        store: root.module.store
        viewer: WidgetViewer.Card
        revealed: root.PanelScope.isRevealed
        onScreen: root.visible
    }

    // The header's far end: the offline mark over a report, else today's range in the large tile.
    Component {
        id: problemMark
        Symbol {
            objectName: "problemMark"
            name: "wifi.slash"
            size: 9
            color: PanelPalette.tertiaryText
        }
    }
    Component {
        id: rangeText
        Text {
            objectName: "rangeText"
            text: root.face.rangeText
            font: Fonts.monospacedDigits(10, Font.DemiBold)
            color: PanelPalette.tertiaryText
        }
    }
    component Header: SummaryHeader {
        property bool showsRange: false
        title: root.face.placeName
        leading: Component {
            Item {
                width: 16
                height: 16
                Symbol {
                    anchors.centerIn: parent
                    name: "location.fill"
                    size: 9
                    color: PanelPalette.tertiaryText
                }
            }
        }
        trailing: root.face.hasProblem && root.face.hasReport ? problemMark
                : showsRange && root.face.hasReport && root.face.rangeText.length > 0 ? rangeText
                : null
    }
    // Fades each body in when the card's state brings it.
    component Body: Item {
        id: body
        property bool shown: false
        visible: fade.value > 0
        opacity: fade.value
        MotionValue { id: fade; target: body.shown ? 1 : 0; curve: Motion.content }
    }

    SummaryTile {
        objectName: "largeTile"
        visible: root.isLarge
        width: root.width
        tileHeight: 90
        opens: true
        onOpen: root.open()

        Column {
            width: parent.width
            spacing: 6

            Header {
                objectName: "largeHeader"
                width: parent.width
                showsRange: true
            }
            Item {
                width: parent.width
                height: 52

                Body {
                    objectName: "largeInvitation"
                    shown: !root.face.hasPlace
                    anchors.fill: parent
                    Column {
                        width: parent.width
                        spacing: 6
                        Text {
                            width: parent.width
                            text: qsTr("Le temps d'une ville, d'un coup d'œil.")
                            font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
                            color: PanelPalette.secondaryText
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: 12.5 * 0.85
                            elide: Text.ElideRight
                        }
                        WidgetHint {
                            width: parent.width
                            longText: qsTr("Choisir une ville")
                            shortText: qsTr("Choisir")
                            symbol: "magnifyingglass"
                        }
                    }
                }
                Body {
                    objectName: "largeHint"
                    shown: root.face.hasPlace && !root.face.hasReport
                    width: parent.width
                    height: hint.implicitHeight
                    StashHint {
                        id: hint
                        objectName: "largeHintText"
                        width: parent.width
                        text: root.face.hasProblem ? root.face.problemMessage : qsTr("Lecture…")
                        symbol: root.face.hasProblem ? "wifi.slash" : "cloud"
                    }
                }
                Body {
                    objectName: "largeReport"
                    shown: root.face.hasReport
                    anchors.fill: parent

                    Column {
                        id: current
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 0
                        Row {
                            spacing: 6
                            WeatherGlyph {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: root.face.symbol ?? ""
                                label: root.face.conditionLabel ?? ""
                                size: 18
                            }
                            WeatherTemperature {
                                objectName: "largeTemperature"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.face.temperatureText ?? ""
                                celsius: root.face.celsius ?? 0
                                size: 26
                                color: PanelPalette.primaryText
                            }
                        }
                        Text {
                            objectName: "largeConditionLabel"
                            text: root.face.conditionLabel ?? ""
                            font: Fonts.system(11)
                            color: PanelPalette.secondaryText
                            maximumLineCount: 1
                        }
                    }
                    FirstThatFits {
                        id: strips
                        objectName: "largeStrips"
                        x: current.implicitWidth + 10
                        width: parent.width - x
                        height: parent.height

                        component Strip: WeatherHourStrip {
                            x: strips.width - implicitWidth
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            hours: root.face.hours ?? []
                            spacing: 10
                        }
                        Strip { objectName: "strip6"; count: 6 }
                        Strip { objectName: "strip4"; count: 4 }
                        Strip { objectName: "strip3"; count: 3 }
                        Strip { objectName: "strip2"; count: 2 }
                        Item { objectName: "noStrip"; implicitWidth: 0 }
                    }
                }
            }
        }
    }

    StashTile {
        objectName: "smallTile"
        visible: !root.isLarge
        width: root.width
        opens: true
        onOpen: root.open()

        Header {
            objectName: "smallHeader"
            width: parent.width
        }
        Item {
            width: parent.width
            height: 14

            Body {
                objectName: "smallInvitation"
                shown: !root.face.hasPlace
                anchors.fill: parent
                WidgetHint {
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    longText: qsTr("Choisir une ville")
                    shortText: qsTr("Choisir")
                    symbol: "magnifyingglass"
                }
            }
            Body {
                objectName: "smallHint"
                shown: root.face.hasPlace && !root.face.hasReport
                anchors.fill: parent
                StashHint {
                    objectName: "smallHintText"
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.face.hasProblem ? root.face.problemShort : qsTr("Lecture…")
                    symbol: root.face.hasProblem ? "wifi.slash" : "cloud"
                }
            }
            Body {
                objectName: "smallReport"
                shown: root.face.hasReport
                anchors.fill: parent
                FirstThatFits {
                    objectName: "smallRows"
                    anchors.fill: parent

                    component CurrentRow: Row {
                        property bool showsLabel: true
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        spacing: 6
                        WeatherGlyph {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: root.face.symbol ?? ""
                            label: root.face.conditionLabel ?? ""
                            size: 12
                        }
                        WeatherTemperature {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.face.temperatureText ?? ""
                            celsius: root.face.celsius ?? 0
                            size: 13.5
                            weight: Font.DemiBold
                            color: PanelPalette.primaryText
                        }
                        Text {
                            visible: parent.showsLabel
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.face.conditionLabel ?? ""
                            font: Fonts.system(11)
                            color: PanelPalette.secondaryText
                            maximumLineCount: 1
                        }
                    }
                    CurrentRow { objectName: "smallRowWithLabel" }
                    CurrentRow { objectName: "smallRowBare"; showsLabel: false }
                }
            }
        }
    }
}
