import QtQuick
import Zarn.Home
import Zarn.Panel
import Zarn.System
import Zarn.Ui

// The monitor's home card: the processor load with its one-minute graph and the memory in use in a
// large tile; the load and a small graph in a small one. The temperature sits in the header. While
// the card is on screen it counts as a viewer of the store.
Item {
    id: root

    required property MonitorModule module
    // The size the grid shows the card at; none (-1) outside the grid.
    property int tileSize: -1
    readonly property bool isSmall: tileSize === TileSize.Small
        || (tileSize < 0 && module.descriptor.tile === TileSize.Small)
    readonly property var face: module.face

    implicitWidth: 160
    implicitHeight: isSmall ? 47 : 90

    function open() { ViewEnvironment.openModule("monitor") }

    WidgetDemandTracker {
        store: root.module.store
        viewer: WidgetViewer.Card
        revealed: root.PanelScope.isRevealed
        onScreen: root.visible
    }

    SummaryTile {
        objectName: "largeTile"
        visible: !root.isSmall
        width: root.width
        tileHeight: 90
        opens: true
        onOpen: root.open()

        Column {
            width: parent.width
            spacing: 5

            MonitorHeader {
                objectName: "header"
                width: parent.width
                face: root.face
            }
            Column {
                width: parent.width
                spacing: 6

                Item {
                    width: parent.width
                    height: 27
                    MonitorPercent {
                        id: largePercent
                        objectName: "largePercent"
                        anchors.verticalCenter: parent.verticalCenter
                        fraction: root.face.cpuTotal
                        size: 24
                        weight: Font.Normal
                    }
                    MonitorSparkline {
                        objectName: "largeSparkline"
                        x: largePercent.implicitWidth + 10
                        width: parent.width - x
                        height: parent.height
                        points: root.module.history
                        end: root.module.historyEnd
                        lineWidth: 1.5
                        showsFill: true
                    }
                }
                Item {
                    width: parent.width
                    height: 13
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Mémoire")
                    Accessible.description: root.face.memoryText

                    Text {
                        id: memoryLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Mémoire")
                        font: Fonts.system(10, Font.Medium)
                        color: PanelPalette.tertiaryText
                        Accessible.ignored: true
                    }
                    MonitorMemoryBar {
                        objectName: "largeMemoryBar"
                        anchors.verticalCenter: parent.verticalCenter
                        x: memoryLabel.implicitWidth + 7
                        width: Math.max(24, parent.width - x - 7 - memoryNumber.implicitWidth)
                        height: 5
                        shares: root.face.memoryShares
                        pressure: root.face.pressure
                    }
                    MonitorNumber {
                        id: memoryNumber
                        objectName: "memoryNumber"
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        text: root.face.memoryText
                        value: root.face.memoryValue
                        size: 10
                        weight: Font.Medium
                        color: PanelPalette.secondaryText
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    StashTile {
        objectName: "smallTile"
        visible: root.isSmall
        width: root.width
        opens: true
        onOpen: root.open()

        MonitorHeader {
            objectName: "smallHeader"
            width: parent.width
            face: root.face
        }
        FirstThatFits {
            objectName: "smallRows"
            width: parent.width
            height: 12

            component ProcessorRow: Item {
                id: row
                property bool showsLabel: true
                width: parent ? parent.width : 0
                height: 12
                implicitWidth: (showsLabel ? cpuLabel.implicitWidth + 6 : 0) + percent.implicitWidth + 6 + 24
                Text {
                    id: cpuLabel
                    visible: row.showsLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: "CPU"
                    font: Fonts.system(10.5, Font.DemiBold, Fonts.Rounded)
                    color: PanelPalette.tertiaryText
                }
                MonitorPercent {
                    id: percent
                    x: row.showsLabel ? cpuLabel.implicitWidth + 6 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    fraction: root.face.cpuTotal
                    size: 13.5
                    weight: Font.DemiBold
                }
                MonitorSparkline {
                    x: percent.x + percent.implicitWidth + 6
                    width: Math.max(24, row.width - x)
                    height: 12
                    anchors.verticalCenter: parent.verticalCenter
                    points: root.module.history
                    end: root.module.historyEnd
                    lineWidth: 1.2
                }
            }

            ProcessorRow { objectName: "smallRowWithLabel" }
            ProcessorRow { objectName: "smallRowBare"; showsLabel: false }
        }
    }
}
