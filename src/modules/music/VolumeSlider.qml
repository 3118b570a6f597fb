import QtQuick
import Zarn.Music
import Zarn.Ui

// The mute button, the volume bar the user drags and the volume as a number.
Row {
    id: root

    required property MusicController controller
    readonly property int volume: controller.state.volume

    spacing: 6

    Pressable {
        id: mute
        objectName: "muteButton"
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        pressedScale: 0.85
        label: root.volume !== 0 ? qsTr("Couper le son") : qsTr("Rendre le son")
        onClicked: root.controller.toggleMute()
        HoverTip {
            text: mute.label
            hovered: mute.hovered
            delay: 600
        }

        Symbol {
            anchors.centerIn: parent
            name: root.volume !== 0 ? "speaker.wave.2" : "speaker.slash"
            size: 10
            color: mute.hovered ? PanelPalette.primaryText : PanelPalette.tertiaryText
        }
    }
    Item {
        id: bar
        objectName: "volumeBar"
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 14 - 22 - 2 * root.spacing
        height: 12
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 4; radius: 2; color: PanelPalette.white13 }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: root.volume * bar.width / 100
            height: 4
            radius: 2
            color: PanelPalette.secondaryText
        }
        MouseArea {
            anchors.fill: parent
            onPressed: (mouse) => root.controller.setVolume(MusicViews.volumeLevel(mouse.x, bar.width))
            onPositionChanged: (mouse) => { if (pressed) root.controller.setVolume(MusicViews.volumeLevel(mouse.x, bar.width)) }
        }
    }
    Text {
        objectName: "volumeNumber"
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        horizontalAlignment: Text.AlignRight
        text: root.volume
        font: Fonts.monospacedDigits(10)
        color: PanelPalette.tertiaryText
    }
}
