import QtQuick
import Zarn.Calendar
import Zarn.Home
import Zarn.Registry
import Zarn.Ui

// The agenda's home card: what is left of today. A large slot shows the next two appointments, a
// small one the current or next; without access, "Lecture…" until the first answer, then
// "Autoriser". The badge counts every appointment the store holds. A new current or next
// appointment fades the card over.
Item {
    id: root

    required property CalendarModule module
    // The size of the home slot the card is drawn in; none (-1) outside a slot.
    property int tileSize: -1
    readonly property bool isLarge: tileSize === TileSize.Large
    readonly property var face: module.face

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function openPage() { ViewEnvironment.openModule("calendar") }

    // The content animation, keyed on the current or next appointment.
    property string shownID: face.currentID
    onShownIDChanged: if (Motion.content.durationMs > 0) swap.restart()
    SequentialAnimation {
        id: swap
        NumberAnimation { target: root; property: "opacity"; to: 0.4; duration: Motion.content.durationMs / 2 }
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: Motion.content.durationMs / 2 }
    }

    component Header: SummaryHeader {
        title: qsTr("Agenda")
        leading: Component { AppGlyph { moduleID: "calendar"; fallback: "calendar"; size: 16 } }
        trailing: root.face.badge.length > 0 ? badgeView : null
        Component {
            id: badgeView
            Text {
                objectName: "cardBadge"
                text: root.face.badge
                font: Fonts.monospacedDigits(10, Font.Bold)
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
                        visible: root.face.cardHint === undefined
                        Repeater {
                            model: root.face.lines
                            AppointmentLine {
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
                        visible: root.face.cardHint !== undefined
                        text: visible ? root.face.cardHint.text : ""
                        symbol: visible ? root.face.cardHint.symbol : ""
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
                Item {
                    objectName: "smallLine"
                    anchors.fill: parent
                    visible: root.face.small !== undefined
                    Text {
                        id: smallTime
                        objectName: "smallTime"
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.visible ? root.face.small.timeText : ""
                        font: Fonts.monospacedDigits(10.5)
                        color: parent.visible && root.face.small.inProgress ? PanelPalette.secondaryText : PanelPalette.tertiaryText
                    }
                    Text {
                        objectName: "smallTitle"
                        anchors.left: smallTime.right
                        anchors.leftMargin: 6
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.visible ? root.face.small.title : ""
                        font: Fonts.system(12, Font.Medium, Fonts.Rounded)
                        color: PanelPalette.primaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                StashHint {
                    objectName: "smallHint"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: root.face.smallHint !== undefined
                    text: visible ? root.face.smallHint.text : ""
                    symbol: visible ? root.face.smallHint.symbol : ""
                }
            }
        }
    }
}
