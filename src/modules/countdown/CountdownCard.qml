import QtQuick
import Zarn.Countdown
import Zarn.Home
import Zarn.Panel
import Zarn.Registry
import Zarn.Ui

// The countdown's home card: its name and how far the target is; a large tile adds the date, the
// figure and the progress bar. Without a target it invites to choose a date. Redrawn at every
// minute while the panel is shown; a click opens the page.
Item {
    id: root

    required property CountdownModule module
    // The size of the home slot the card is drawn in; none (-1) outside a slot.
    property int tileSize: -1
    readonly property bool isLarge: tileSize === TileSize.Large
    // What the card shows now; recomputed at each tick and each change of the store.
    readonly property var face: {
        module.store.title; module.store.target; module.store.startedAt
        return module.card(clock.now)
    }

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function openPage() { ViewEnvironment.openModule("countdown") }

    PanelClock {
        id: clock
        step: PanelClockStep.Minute
        animatesTick: true
        tolerance: 1
        isRevealed: root.PanelScope.isRevealed
    }

    Component {
        id: hourglass
        Item {
            width: 16
            height: 16
            Symbol {
                anchors.centerIn: parent
                name: "hourglass"
                size: 11
                color: PanelPalette.tertiaryText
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
                width: parent.width
                spacing: 6
                SummaryHeader {
                    width: parent.width
                    title: root.face.displayTitle
                    leading: hourglass
                    trailing: root.face.hasTarget ? largeDate : null
                    Component {
                        id: largeDate
                        Text {
                            objectName: "headerDate"
                            text: root.face.headerDate
                            font: Fonts.system(10)
                            color: PanelPalette.tertiaryText
                            maximumLineCount: 1
                        }
                    }
                }
                Column {
                    visible: root.face.hasTarget
                    width: parent.width
                    spacing: 6
                    CountdownFigure {
                        objectName: "countdownFigure"
                        width: parent.width
                        height: 30
                        figure: root.face.hasTarget ? root.face.figure : ({})
                    }
                    StatBar {
                        objectName: "progressBar"
                        width: parent.width
                        fraction: root.face.hasTarget ? root.face.progress : 0
                    }
                }
                StashHint {
                    objectName: "largeHint"
                    visible: !root.face.hasTarget
                    width: parent.width
                    text: qsTr("Choisir une date")
                    symbol: "calendar.badge.plus"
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

            SummaryHeader {
                width: parent.width
                title: root.face.displayTitle
                leading: hourglass
                trailing: root.face.hasTarget ? phase : null
                Component {
                    id: phase
                    FigureText {
                        objectName: "phaseText"
                        text: root.face.phaseText
                        font: Fonts.monospacedDigits(12, Font.Bold)
                        color: PanelPalette.primaryText
                    }
                }
            }
            Text {
                objectName: "dateLine"
                visible: root.face.hasTarget
                width: parent.width
                text: root.face.hasTarget ? root.face.dateLine : ""
                font: Fonts.system(10.5)
                color: PanelPalette.tertiaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            FirstThatFits {
                objectName: "smallHint"
                visible: !root.face.hasTarget
                width: parent.width
                StashHint { text: qsTr("Choisir une date"); symbol: "calendar.badge.plus" }
                StashHint { text: qsTr("Choisir"); symbol: "calendar.badge.plus" }
            }
        }
    }
}
