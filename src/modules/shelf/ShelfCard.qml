import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Registry
import Zarn.Shelf

// The shelf card: drop files on it; it shows the newest as icons ("+N" past the row) and opens
// the page when clicked. Outside a slot it takes its small face.
Item {
    id: root

    required property ShelfModule module
    property int tileSize: -1
    readonly property bool isLarge: tileSize === TileSize.Large
    readonly property bool isTargeted: drop.isTargeted

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function openPage() { ViewEnvironment.openModule("shelf") }

    component Header: SummaryHeader {
        title: qsTr("Dépôt")
        leading: Component { AppGlyph { moduleID: "shelf"; fallback: "tray.full"; size: 16 } }
        trailing: root.module.count > 0 ? countView : null
        Component {
            id: countView
            Text {
                objectName: "cardCount"
                text: qsTr("%lld").replace("%lld", Number(root.module.count).toLocaleString(Qt.locale(), "f", 0))
                font: Fonts.monospacedDigits(10, Font.Bold)
                color: PanelPalette.tertiaryText
            }
        }
    }

    component Chips: Row {
        id: chips
        property int limit: 6
        property real chipSize: 26
        // The width the row may take: chips that would not fit beside the "+N" of the rest are left
        // to the count.
        property real available: Number.POSITIVE_INFINITY
        readonly property int shown: root.module.chipsShown(root.module.count, limit, chipSize, spacing, available,
                                                            overflowMetrics.advanceWidth)
        spacing: 6
        TextMetrics {
            id: overflowMetrics
            text: "+" + root.module.count
            font: overflow.font
        }
        Repeater {
            model: root.module.items
            delegate: FileChip {
                required property int index
                objectName: "fileChip"
                visible: index < chips.shown
                size: chips.chipSize
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            }
        }
        Text {
            id: overflow
            objectName: "chipOverflow"
            visible: root.module.count > chips.shown
            anchors.verticalCenter: parent.verticalCenter
            text: "+%lld".replace("%lld", root.module.count - chips.shown)
            font: Fonts.monospacedDigits(10, Font.Medium)
            color: PanelPalette.tertiaryText
        }
    }

    component Hint: StashHint {
        objectName: "shelfHint"
        text: root.isTargeted ? qsTr("Lâchez pour déposer")
                              : (root.isLarge ? qsTr("Glissez des fichiers ici") : qsTr("Glissez ici"))
        symbol: root.isTargeted ? "arrow.down.to.line" : "arrow.down.doc"
    }

    CardFace {
        shown: root.isLarge
        width: root.width
        sourceComponent: Item {
            objectName: "largeFace"
            height: 90

            Pressable {
                anchors.fill: parent
                pressedScale: 0.99
                hitShape: largeFill
                onClicked: root.openPage()
                Item {
                    width: root.width
                    height: 90
                    ContinuousRect {
                        id: largeFill
                        anchors.fill: parent
                        radius: 14
                        color: root.isTargeted ? PanelPalette.surfaceRaised : PanelPalette.surface
                        Behavior on color { ColorAnimation { duration: Motion.content.durationMs } }
                    }
                    Column {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        anchors.topMargin: 10
                        anchors.bottomMargin: 10
                        spacing: 6
                        Header { width: parent.width }
                        Hint { visible: root.isTargeted || root.module.count === 0; width: parent.width }
                        Column {
                            visible: !root.isTargeted && root.module.count > 0
                            width: parent.width
                            spacing: 4
                            Chips { limit: 6; chipSize: 26; available: parent.width }
                            Text {
                                objectName: "newestName"
                                width: parent.width
                                text: root.module.newestName
                                font: Fonts.system(11)
                                color: PanelPalette.tertiaryText
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                            }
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
            isHighlighted: root.isTargeted
            opens: true
            onOpen: root.openPage()

            Header { width: parent.width }
            Item {
                width: parent.width
                height: 16
                Hint { visible: root.isTargeted || root.module.count === 0; width: parent.width; anchors.verticalCenter: parent.verticalCenter }
                Chips {
                    visible: !root.isTargeted && root.module.count > 0
                    available: parent.width
                    limit: 5
                    chipSize: 16
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    DashedOutline {
        objectName: "dropOutline"
        anchors.fill: parent
        radius: 14
        lineWidth: 1.5
        dash: 4
        gap: 3
        strokeColor: PanelPalette.white(0.92 * outlineLevel)
        property real outlineLevel: root.isTargeted ? 0.55 : 0
        Behavior on outlineLevel { NumberAnimation { duration: Motion.content.durationMs } }
    }

    ShelfDropArea {
        id: drop
        anchors.fill: parent
        module: root.module
    }
}
