import QtQuick
import Zarn.Music
import Zarn.Panel
import Zarn.Registry
import Zarn.Ui

// The music page: the cover over a wash of itself, the titles, the scrubber and the controls; or
// the trouble in full. A change of player brings the page in anew from below.
Item {
    id: root

    required property MusicModule module
    readonly property MusicController controller: module.controller
    readonly property int trouble: MusicViews.troubleOf(controller.isLoading, controller.state)
    readonly property bool isPlaying: controller.state.playback === MusicEnums.Playing
    readonly property bool revealed: root.PanelScope.isRevealed

    implicitWidth: 468
    implicitHeight: 160

    Connections {
        target: root.controller
        function onSourceChanged() { arrive.restart() }
        function onTrackLinkCopied() { copyButton.confirm() }
    }
    ParallelAnimation {
        id: arrive
        NumberAnimation { target: body; property: "opacity"; from: 0; to: 1; duration: 300 }
        NumberAnimation { target: body; property: "y"; from: 10; to: 0; duration: 300; easing.type: Easing.OutCubic }
    }

    Item {
        id: body
        width: root.width
        height: root.height

        TroubleView {
            objectName: "pageTrouble"
            visible: root.trouble !== MusicTrouble.NoTrouble
            anchors.fill: parent
            controller: root.controller
            trouble: root.trouble
            isCompact: false
        }

        Item {
            objectName: "playerRow"
            visible: root.trouble === MusicTrouble.NoTrouble
            anchors.fill: parent

            ArtworkWash { anchors.fill: parent; image: root.controller.artwork }

            MusicArtwork {
                id: artwork
                objectName: "pageArtwork"
                image: root.controller.artwork
                size: 112
                corner: 14
                equalizing: root.isPlaying
                revealed: root.revealed
            }
            Column {
                anchors.left: artwork.right
                anchors.leftMargin: 16
                anchors.right: parent.right
                spacing: 10

                Column {
                    width: parent.width
                    spacing: 4
                    MarqueeText {
                        objectName: "pageTitle"
                        width: parent.width
                        text: root.controller.state.track
                        font: Fonts.system(18, Font.Bold, Fonts.Rounded)
                        color: PanelPalette.primaryText
                        revealed: root.revealed
                    }
                    MarqueeText {
                        objectName: "pageArtist"
                        width: parent.width
                        text: root.controller.state.artist
                        font: Fonts.system(13)
                        color: PanelPalette.secondaryText
                        revealed: root.revealed
                    }
                    Text {
                        objectName: "pageAlbum"
                        width: parent.width
                        text: root.controller.state.album
                        font: Fonts.system(11)
                        color: PanelPalette.tertiaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                MusicScrubber { width: parent.width; controller: root.controller }
                Row {
                    height: 40
                    width: parent.width
                    spacing: 12
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        TransportButton {
                            objectName: "previousButton"
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "backward.fill"
                            size: 14
                            onClicked: root.controller.previousTrack()
                        }
                        PlayButton {
                            objectName: "pagePlayButton"
                            anchors.verticalCenter: parent.verticalCenter
                            isPlaying: root.isPlaying
                            diameter: 40
                            onClicked: root.controller.playPause()
                        }
                        TransportButton {
                            objectName: "nextButton"
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "forward.fill"
                            size: 14
                            onClicked: root.controller.nextTrack()
                        }
                    }
                    Row {
                        id: extras
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        CopyLinkButton {
                            id: copyButton
                            visible: root.controller.source === MusicEnums.Spotify
                            onClicked: root.controller.copyTrackLink()
                        }
                        TransportButton {
                            objectName: "revealButton"
                            symbol: "arrow.up.forward.app"
                            size: 13
                            onClicked: root.controller.revealTrack()
                        }
                    }
                    VolumeSlider {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(60, parent.width - 26 * 2 - 40 - 8 - extras.width - 2 * parent.spacing)
                        controller: root.controller
                    }
                }
            }
        }
    }
}
