import QtQuick
import Zarn.Home
import Zarn.Month
import Zarn.Panel
import Zarn.Registry
import Zarn.Ui

// The month's home card: a large slot shows today's column beside the whole month, a small one the
// abbreviated month beside the current week (or the week alone when both don't fit). Busy days
// carry a dot unless the dots are off. The card watches the store while it is on screen in a
// revealed panel, and asks for a fresh read when the day changes. A click opens the month's page.
Item {
    id: root

    required property MonthModule module
    // The size of the home slot the card is drawn in; none (-1) outside a slot.
    property int tileSize: -1
    readonly property bool isLarge: tileSize === TileSize.Large
    readonly property MonthStore store: module.store
    readonly property var calendar: store.calendar
    readonly property date now: clock.now
    readonly property var shownDays: store.showsEvents ? store.eventDays : []

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function openPage() { ViewEnvironment.openModule("month") }

    MonthViewWatch {
        id: watch
        objectName: "viewWatch"
        store: root.store
        now: clock.now
    }
    PageActivity {
        revealed: root.PanelScope.isRevealed
        onStart: watch.start()
        onStop: watch.stop()
    }
    PanelClock {
        id: clock
        step: PanelClockStep.Day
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

            Item {
                anchors.fill: parent
                // The grid takes its width first; the column keeps at least 52 points.
                TodayColumn {
                    objectName: "todayColumn"
                    width: Math.max(52, parent.width - 10 - largeGrid.width)
                    now: root.now
                    calendar: root.calendar
                }
                MonthGridView {
                    id: largeGrid
                    objectName: "largeGrid"
                    x: parent.width - width
                    width: Math.min(190, Math.max(0, parent.width - 10 - 52))
                    height: parent.height
                    grid: MonthGrids.grid(root.now, root.now, root.calendar)
                    eventDays: root.shownDays
                    fontSize: 8.5
                    showsWeekdays: true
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

            FirstThatFits {
                objectName: "smallChoice"
                width: parent.width
                // The label beside a strip of at least 119 points…
                Item {
                    objectName: "labelAndStrip"
                    width: parent.width
                    height: implicitHeight
                    implicitWidth: label.implicitWidth + 8 + 119
                    implicitHeight: Math.max(label.implicitHeight, smallStrip.implicitHeight)
                    MonthLabel {
                        id: label
                        objectName: "monthLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        now: root.now
                        calendar: root.calendar
                    }
                    WeekStrip {
                        id: smallStrip
                        objectName: "labelledStrip"
                        x: label.implicitWidth + 8
                        width: parent.width - x
                        anchors.verticalCenter: parent.verticalCenter
                        now: root.now
                        calendar: root.calendar
                        eventDays: root.shownDays
                    }
                }
                // …else the strip alone.
                WeekStrip {
                    objectName: "loneStrip"
                    width: parent.width
                    now: root.now
                    calendar: root.calendar
                    eventDays: root.shownDays
                }
            }
        }
    }
}
