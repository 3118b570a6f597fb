import QtQuick
import Zarn.Clocks
import Zarn.Home
import Zarn.Panel
import Zarn.Registry
import Zarn.Ui

// The world clocks' home card: on a large tile one column a zone with thin rules between them; on
// a small tile (or without a tile size) two chips, three from 170 points. The faces are redrawn at
// every minute while the panel is shown. A click opens the page.
Item {
    id: root

    required property WorldClockModule module
    // The size of the home slot the card is drawn in; none (-1) outside a slot.
    property int tileSize: -1
    readonly property bool isLarge: tileSize === TileSize.Large
    readonly property var zones: module.store.zones

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function openPage() { ViewEnvironment.openModule("clocks") }

    PanelClock {
        id: clock
        step: PanelClockStep.Minute
        animatesTick: true
        tolerance: 1
        isRevealed: root.PanelScope.isRevealed
    }

    CardFace {
        shown: root.isLarge
        width: root.width
        sourceComponent: SummaryTile {
            objectName: "largeFace"
            tileHeight: 90
            opens: true
            onOpen: root.openPage()

            Row {
                id: columns
                anchors.fill: parent
                readonly property real rules: Math.max(0, root.zones.length - 1) * 19
                Repeater {
                    model: root.zones
                    Row {
                        required property int index
                        required property string modelData
                        height: columns.height
                        Item {
                            visible: index > 0
                            width: visible ? 19 : 0
                            height: parent.height
                            Rectangle {
                                objectName: "clockRule"
                                x: 9
                                y: 6
                                width: 1
                                height: parent.height - 12
                                color: PanelPalette.white(0.08)
                            }
                        }
                        ClockColumn {
                            objectName: "clockColumn"
                            anchors.verticalCenter: parent.verticalCenter
                            width: (columns.width - columns.rules) / Math.max(1, root.zones.length)
                            identifier: modelData
                            now: clock.now
                        }
                    }
                }
            }
        }
    }

    CardFace {
        shown: !root.isLarge
        width: root.width
        sourceComponent: StashTile {
            objectName: "smallFace"
            opens: true
            onOpen: root.openPage()

            Item {
                id: chips
                width: parent.width
                height: 29
                readonly property var shown: root.zones.slice(0, ClockFaces.chipCount(width))
                Row {
                    anchors.fill: parent
                    spacing: 8
                    Repeater {
                        model: chips.shown
                        ClockChip {
                            required property string modelData
                            objectName: "clockChip"
                            anchors.verticalCenter: parent.verticalCenter
                            width: (chips.width - 8 * Math.max(0, chips.shown.length - 1)) / Math.max(1, chips.shown.length)
                            identifier: modelData
                            now: clock.now
                        }
                    }
                }
            }
        }
    }
}
