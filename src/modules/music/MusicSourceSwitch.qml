import QtQuick
import Zarn.Music
import Zarn.Ui

// The two-logo switch between Spotify and the other player.
SourceSwitch {
    id: root

    required property MusicController controller

    objectName: "musicSourceSwitch"
    sources: [MusicEnums.Spotify, MusicEnums.AppleMusic]
    selection: controller.source
    label: qsTr("Lecteur")
    face: function(source) {
        return source === MusicEnums.Spotify
            ? { app: null, symbol: "waveform", name: "Spotify" }
            : { app: null, symbol: "music.note", name: controller.otherPlayerName }
    }
    onSelect: (source) => controller.selectSourceRaw(source === MusicEnums.Spotify ? "spotify" : "appleMusic")
}
