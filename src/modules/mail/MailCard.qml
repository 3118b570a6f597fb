import QtQuick
import Zarn.Home
import Zarn.Mail
import Zarn.Registry
import Zarn.Ui

// Mail's home card: the unread count, and the first messages or why there are none. A large slot
// lists the first two messages, a small one (or no slot) the first; a new first message fades the
// card over. A click opens the page.
Item {
    id: root

    required property MailModule module
    // The size of the home slot the card is drawn in; none (-1) outside a slot.
    property int tileSize: -1
    readonly property bool isLarge: tileSize === TileSize.Large
    readonly property var face: module.face

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function openPage() { ViewEnvironment.openModule("mail") }

    property string shownID: face.firstID
    onShownIDChanged: if (Motion.content.durationMs > 0) swap.restart()
    SequentialAnimation {
        id: swap
        NumberAnimation { target: root; property: "opacity"; to: 0.4; duration: Motion.content.durationMs / 2 }
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: Motion.content.durationMs / 2 }
    }

    component Header: SummaryHeader {
        title: qsTr("Mail")
        leading: Component { AppGlyph { moduleID: "mail"; fallback: "envelope"; size: 16 } }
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
                        visible: root.face.lines.length > 0
                        Repeater {
                            model: root.face.lines
                            MailLine {
                                required property var modelData
                                width: parent.width
                                message: modelData
                            }
                        }
                    }
                    FirstThatFits {
                        objectName: "largeHints"
                        width: parent.width
                        visible: root.face.lines.length === 0
                        StashHint { objectName: "largeHint"; text: root.face.statusText; symbol: root.face.hintSymbol }
                        StashHint { objectName: "largeHint"; text: root.face.shortStatusText; symbol: root.face.hintSymbol }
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
                    id: first
                    objectName: "firstMessage"
                    readonly property var message: root.face.first
                    anchors.fill: parent
                    visible: message !== undefined
                    Rectangle {
                        id: dot
                        objectName: "firstDot"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: first.visible && first.message.isUnread
                        width: visible ? 6 : 0
                        height: 6
                        radius: 3
                        color: PanelPalette.white90
                    }
                    Text {
                        objectName: "firstSender"
                        anchors.left: dot.right
                        anchors.leftMargin: dot.visible ? 6 : 0
                        anchors.right: firstTime.left
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: first.visible ? first.message.sender : ""
                        font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
                        color: PanelPalette.primaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        id: firstTime
                        objectName: "firstTime"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: first.visible ? first.message.time : ""
                        font: Fonts.monospacedDigits(9.5)
                        color: PanelPalette.tertiaryText
                    }
                }
                // The whole sentence where it fits, else its short form.
                FirstThatFits {
                    objectName: "smallHints"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: root.face.first === undefined
                    StashHint { objectName: "smallHint"; text: root.face.statusText; symbol: root.face.hintSymbol }
                    StashHint { objectName: "smallHint"; text: root.face.shortStatusText; symbol: root.face.hintSymbol }
                }
            }
        }
    }
}
