import QtQuick
import Zarn.Music
import Zarn.Registry
import Zarn.Ui

// Beside the page title: two pills, Spotify and the other player, with one light capsule that
// slides to the chosen one.
Item {
    id: root

    required property MusicModule module
    readonly property MusicController controller: module.controller

    objectName: "musicSourcePicker"
    implicitWidth: pills.implicitWidth + 6
    implicitHeight: pills.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Lecteur")

    Rectangle { anchors.fill: parent; radius: height / 2; color: PanelPalette.surface }
    MotionValue {
        id: slide
        target: root.controller.source === MusicEnums.Spotify ? spotifyPill.x : otherPill.x
        curve: Motion.content
    }
    MotionValue {
        id: stretch
        target: root.controller.source === MusicEnums.Spotify ? spotifyPill.width : otherPill.width
        curve: Motion.content
    }
    Rectangle {
        objectName: "pickerCapsule"
        x: 3 + slide.value
        y: 3
        width: stretch.value
        height: pills.height
        radius: height / 2
        color: PanelPalette.white85
    }

    component SourcePill: Pressable {
        id: pill
        property string title
        property bool isSelected
        pressedScale: 0.94
        hitShape: capsule
        implicitWidth: text.implicitWidth + 18
        implicitHeight: text.implicitHeight + 8
        MotionValue { id: light; target: pill.hovered ? 1 : 0; curve: Motion.hover }
        Rectangle {
            id: capsule
            anchors.fill: parent
            radius: height / 2
            color: pill.isSelected ? "transparent" : Qt.rgba(1, 1, 1, 0.10 * light.value)
        }
        Text {
            id: text
            anchors.centerIn: parent
            text: pill.title
            font: Fonts.system(10.5, Font.DemiBold, Fonts.Rounded)
            color: pill.isSelected ? PanelPalette.ink
                                   : PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)
        }
    }

    Row {
        id: pills
        x: 3
        y: 3
        spacing: 3
        SourcePill {
            id: spotifyPill
            objectName: "spotifyPill"
            title: "Spotify"
            isSelected: root.controller.source === MusicEnums.Spotify
            onClicked: root.controller.selectSourceRaw("spotify")
        }
        SourcePill {
            id: otherPill
            objectName: "otherPill"
            title: root.controller.otherPlayerName
            isSelected: root.controller.source === MusicEnums.AppleMusic
            onClicked: root.controller.selectSourceRaw("appleMusic")
        }
    }
}
