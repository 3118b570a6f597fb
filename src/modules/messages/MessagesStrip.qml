import QtQuick
import Zarn.Home
import Zarn.Messages
import Zarn.Registry
import Zarn.Ui

// The Messages home card. The large tile (also where no tile size is given) lists the two latest
// conversations under a header with the unread badge; the small one shows the latest on one line
// with the count. Without conversations it says why. A change of the unread total or of the two
// latest conversations animates the card.
Item {
    id: root

    required property MessagesModule module
    // The size of the home slot the card is drawn in; none (-1) draws the large tile.
    property int tileSize: -1
    readonly property bool isLarge: tileSize !== TileSize.Small
    readonly property var face: module.face
    readonly property int totalUnread: face.totalUnread

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function openPage() { ViewEnvironment.openModule("messages") }

    // The content animation, started by a change of what it is keyed on, never on the first show.
    function pulse() { if (Motion.content.durationMs > 0) swap.restart() }
    onTotalUnreadChanged: pulse()
    readonly property string recentIDs: face.recentIDs
    onRecentIDsChanged: pulse()
    SequentialAnimation {
        id: swap
        NumberAnimation { target: root; property: "opacity"; to: 0.55; duration: Motion.content.durationMs / 2 }
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: Motion.content.durationMs / 2 }
    }

    component Header: SummaryHeader {
        id: header
        property var card
        property bool large: true
        title: card ? card.title : ""
        leading: card && card.showsSwitch ? switchView : glyphView
        trailing: root.totalUnread >= 1 ? (large ? badgeView : countView) : null
        Component {
            id: glyphView
            AppGlyph { moduleID: "messages"; fallback: "message.fill"; size: 16 }
        }
        Component {
            id: switchView
            MessageSourceSwitch { module: root.module }
        }
        Component {
            id: badgeView
            UnreadBadge { objectName: "cardBadge"; count: root.totalUnread }
        }
        Component {
            id: countView
            Text {
                objectName: "cardCount"
                text: String(root.totalUnread)
                font: Fonts.monospacedDigits(10, Font.Bold)
                color: PanelPalette.white(0.92)
            }
        }
    }

    CardFace {
        shown: root.isLarge
        width: root.width
        sourceComponent: SummaryTile {
            objectName: "largeFace"
            readonly property var card: root.face.largeCard
            tileHeight: 90
            opens: true
            onOpen: root.openPage()

            Column {
                id: largeColumn
                anchors.fill: parent
                spacing: 6
                Header { objectName: "largeHeader"; width: parent.width; card: root.face.largeCard }
                Item {
                    width: parent.width
                    height: parent.height - 26
                    readonly property string body: root.face.largeCard.body
                    Column {
                        objectName: "largeRows"
                        width: parent.width
                        spacing: 2
                        visible: parent.body === "rows"
                        Repeater {
                            model: root.module.recent
                            MiniConversationRow {
                                required property var model
                                width: parent.width
                                module: root.module
                                conversation: model
                            }
                        }
                    }
                    Text {
                        objectName: "largeEmpty"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        visible: parent.body === "empty"
                        text: qsTr("Aucune conversation.")
                        font: Fonts.system(12)
                        color: PanelPalette.white(0.3)
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "largeNotice"
                        width: parent.width
                        visible: parent.body === "notice"
                        text: root.face.noticeText
                        font: Fonts.system(12)
                        color: PanelPalette.white(0.3)
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                    }
                    // This desktop has no settings pane to send the user to: its reason stands where
                    // the button would.
                    Text {
                        objectName: "largeSettingsReason"
                        width: Math.min(parent.width, 196)
                        visible: parent.body === "settings"
                        text: root.face.settingsReason
                        font: Fonts.system(11)
                        color: PanelPalette.white(0.3)
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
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
            readonly property var card: root.face.smallCard
            opens: true
            onOpen: root.openPage()

            Header { objectName: "smallHeader"; width: parent.width; card: root.face.smallCard; large: false }
            Item {
                width: parent.width
                height: 16
                readonly property string body: root.face.smallCard.body
                Repeater {
                    model: root.module.recent
                    LatestConversationLine {
                        required property var model
                        required property int index
                        objectName: "latestLine"
                        anchors.fill: parent
                        visible: index === 0 && parent.body === "line"
                        conversation: model
                    }
                }
                Text {
                    objectName: "smallNotice"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: parent.body !== "line"
                    text: parent.body === "empty" ? qsTr("Aucune conversation.") : root.face.noticeText
                    font: Fonts.system(11.5)
                    color: PanelPalette.white(0.3)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }
}
