import QtQuick
import Zarn.Home
import Zarn.Music
import Zarn.Panel
import Zarn.Registry
import Zarn.Ui

// The music card of the home: the cover, the scrolling title, the progress and the play button in
// a large tile; the player switch, the play button and the title in a small one. A trouble shows
// its line and action instead; a troubled large card opens nothing, unless nothing is playing.
// A change of player fades the whole card in anew.
Item {
    id: root

    required property MusicModule module
    // The size the grid shows the card at; none (-1) draws it large.
    property int tileSize: -1
    readonly property MusicController controller: module.controller
    readonly property bool isSmall: tileSize === TileSize.Small
    readonly property int trouble: MusicViews.troubleOf(controller.isLoading, controller.state)
    readonly property bool isPlaying: controller.state.playback === MusicEnums.Playing
    readonly property bool revealed: root.PanelScope.isRevealed
    readonly property string smallLine: controller.state.artist.length > 0
        ? controller.state.track + " · " + controller.state.artist : controller.state.track

    implicitWidth: 160
    implicitHeight: isSmall ? 47 : 90

    function open() { ViewEnvironment.openModule("spotify") }

    Connections {
        target: root.controller
        function onSourceChanged() { fadeIn.restart() }
    }
    NumberAnimation { id: fadeIn; target: root; property: "opacity"; from: 0; to: 1; duration: 250 }

    // Only the face of the slot is made.
    Loader {
        width: root.width
        active: !root.isSmall
        visible: active
        sourceComponent: SummaryTile {
            objectName: "largeFace"
            tileHeight: 90
            opens: root.trouble === MusicTrouble.NoTrouble || root.trouble === MusicTrouble.NothingPlaying
            onOpen: root.open()

            // The trouble or the player: only the one that shows is made.
            Loader {
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                active: root.trouble !== MusicTrouble.NoTrouble
                visible: active
                sourceComponent: TroubleView {
                    objectName: "largeTrouble"
                    controller: root.controller
                    trouble: root.trouble
                    isCompact: true
                }
            }
            Loader {
                width: parent.width
                height: parent.height
                active: root.trouble === MusicTrouble.NoTrouble
                visible: active
                sourceComponent: Row {
                    objectName: "largeContent"
                    spacing: 12

                    MusicArtwork {
                        anchors.verticalCenter: parent.verticalCenter
                        image: root.controller.artwork
                        size: 40
                        corner: 8
                        equalizing: root.isPlaying
                        revealed: root.revealed
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 40 - side.width - 2 * parent.spacing
                        spacing: 3
                        MarqueeText {
                            objectName: "cardTitle"
                            width: parent.width
                            text: root.controller.state.track
                            font: Fonts.system(17, Font.DemiBold, Fonts.Rounded)
                            color: PanelPalette.primaryText
                            revealed: root.revealed
                        }
                        Text {
                            objectName: "cardArtist"
                            width: parent.width
                            text: root.controller.state.artist
                            font: Fonts.system(12)
                            color: PanelPalette.secondaryText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Item { width: 1; height: 3 }
                        ProgressLine { width: parent.width; controller: root.controller }
                    }
                    Column {
                        id: side
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        MusicSourceSwitch { controller: root.controller; isSlim: true; anchors.right: parent.right }
                        PlayButton {
                            anchors.right: parent.right
                            isPlaying: root.isPlaying
                            diameter: 34
                            onClicked: root.controller.playPause()
                        }
                    }
                }
            }
        }
    }

    Loader {
        width: root.width
        active: root.isSmall
        visible: active
        sourceComponent: StashTile {
            objectName: "smallFace"
            opens: true
            onOpen: root.open()

            Item {
                width: parent.width
                height: 20
                MusicSourceSwitch { controller: root.controller; isSlim: true; anchors.verticalCenter: parent.verticalCenter }
                PlayButton {
                    visible: root.trouble === MusicTrouble.NoTrouble
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    isPlaying: root.isPlaying
                    diameter: 20
                    onClicked: root.controller.playPause()
                }
            }
            FittingText {
                objectName: "smallTrouble"
                visible: root.trouble !== MusicTrouble.NoTrouble && root.trouble !== MusicTrouble.NothingPlaying
                width: parent.width
                text: MusicViews.troubleTitle(root.trouble, root.controller.source, root.controller.otherPlayerName)
                size: 11.5
                minimumScale: 0.78
                color: PanelPalette.tertiaryText
            }
            StashHint {
                visible: root.trouble === MusicTrouble.NothingPlaying
                width: parent.width
                text: qsTr("Rien en lecture.")
                symbol: "music.note"
            }
            MarqueeText {
                objectName: "smallLine"
                visible: root.trouble === MusicTrouble.NoTrouble
                width: parent.width
                text: root.smallLine
                font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.primaryText
                revealed: root.revealed && root.isSmall
            }
        }
    }
}
