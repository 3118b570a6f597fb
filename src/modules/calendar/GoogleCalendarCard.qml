import QtQuick
import Zarn.Calendar
import Zarn.Home
import Zarn.Panel
import Zarn.Ui

// The Google calendars' home card: a large slot shows the next two events not ended, a small one
// the next event (one in progress until it ends); otherwise where the reading stands. The badge
// counts today's events not ended. While the card is on screen it counts as a viewer of the store,
// so that the store reads only while something shows its data.
Item {
    id: root

    required property GoogleCalendarModule module
    // The size of the home slot the card is drawn in; none (-1) outside a slot.
    property int tileSize: -1
    readonly property bool isLarge: tileSize === TileSize.Large
    readonly property var face: module.face

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function openPage() { ViewEnvironment.openModule("googlecalendar") }

    WidgetDemandTracker {
        store: root.module.store
        viewer: WidgetViewer.Card
        revealed: root.PanelScope.isRevealed
        onScreen: root.visible
    }

    // The content animation, on a new phase and on a new next event.
    property string shownKey: face.phase + "|" + face.nextID
    onShownKeyChanged: if (Motion.content.durationMs > 0) swap.restart()
    SequentialAnimation {
        id: swap
        NumberAnimation { target: root; property: "opacity"; to: 0.4; duration: Motion.content.durationMs / 2 }
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: Motion.content.durationMs / 2 }
    }

    component Header: SummaryHeader {
        leading: Component {
            Row {
                spacing: 7
                Item {
                    width: 16
                    height: 16
                    GoogleMark { anchors.centerIn: parent; width: 14; height: 14 }
                }
                FirstThatFits {
                    objectName: "headerTitle"
                    // The tile's inner width less the mark, the badge and the warning.
                    width: Math.max(0, root.width - 24 - 23 - 22 - (root.face.unread.length > 0 ? 16 : 0))
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        text: qsTr("Google Agenda")
                        font: Fonts.system(11.5, Font.DemiBold, Fonts.Rounded)
                        color: PanelPalette.secondaryText
                    }
                    Text {
                        text: qsTr("Agenda")
                        font: Fonts.system(11.5, Font.DemiBold, Fonts.Rounded)
                        color: PanelPalette.secondaryText
                    }
                }
            }
        }
        trailing: root.face.badge.length > 0 || root.face.unread.length > 0 ? trailingView : null
        Component {
            id: trailingView
            Row {
                spacing: 5
                // Part of the week could not be read: the page says which calendars.
                Symbol {
                    objectName: "cardUnread"
                    visible: root.face.unread.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    name: "exclamationmark.triangle"
                    size: 10
                    color: PanelPalette.secondaryText
                    HoverHandler { id: unreadHover }
                    HoverTip { text: root.face.unread; hovered: unreadHover.hovered }
                }
                FigureText {
                    objectName: "cardBadge"
                    visible: root.face.badge.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.face.badge
                    value: Number(root.face.badge)
                    font: Fonts.monospacedDigits(10, Font.Bold)
                    color: PanelPalette.tertiaryText
                }
            }
        }
    }

    CardFace {
        shown: root.isLarge
        width: root.width
        sourceComponent: SummaryTile {
            objectName: "largeFace"
            tileHeight: 90
            opens: true
            onOpen: root.openPage()

            Column {
                anchors.fill: parent
                spacing: 6
                Header { objectName: "largeHeader"; width: parent.width }
                Item {
                    width: parent.width
                    height: parent.height - 26
                    Column {
                        objectName: "largeLines"
                        width: parent.width
                        spacing: 5
                        visible: root.face.large.lines !== undefined
                        Repeater {
                            model: root.face.large.lines !== undefined ? root.face.large.lines : []
                            GoogleEventLine {
                                required property var modelData
                                objectName: "line"
                                width: parent.width
                                line: modelData
                            }
                        }
                    }
                    StashHint {
                        objectName: "largeHint"
                        width: parent.width
                        visible: root.face.large.hint !== undefined
                        text: visible ? root.face.large.hint.text : ""
                        symbol: visible ? root.face.large.hint.symbol : ""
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

            Header { objectName: "smallHeader"; width: parent.width }
            Item {
                width: parent.width
                height: 15
                GoogleEventLine {
                    objectName: "smallLine"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: root.face.small.line !== undefined
                    isCompact: true
                    line: visible ? root.face.small.line : ({title: "", whenText: "", countdown: "", inProgress: false})
                }
                StashHint {
                    objectName: "smallHint"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: root.face.small.hint !== undefined
                    text: visible ? root.face.small.hint.text : ""
                    symbol: visible ? root.face.small.hint.symbol : ""
                }
                WidgetHint {
                    objectName: "smallWidgetHint"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: root.face.small.longText !== undefined
                    longText: visible ? root.face.small.longText : ""
                    shortText: visible ? root.face.small.shortText : ""
                    symbol: visible ? root.face.small.symbol : ""
                }
            }
        }
    }
}
