import QtQuick
import Zarn.Ui
import Zarn.Notch

// The music wing's tile: the artwork over a faint rounded square with a music note, fading in
// whenever a new artwork arrives. Hidden from accessibility: the click target carries the label.
Item {
    id: root

    required property EdgeNotchPresentation presentation
    // The tile's side, points.
    property real side: 20
    property bool reduceMotion: false
    readonly property real cornerRadius: 0.27 * side

    width: side
    height: side
    Accessible.ignored: true

    ContinuousRect {
        anchors.fill: parent
        radius: root.cornerRadius
        color: PanelPalette.white(0.1)

        Symbol {
            anchors.centerIn: parent
            name: "music.note"
            size: 0.5 * root.side
            color: PanelPalette.white(0.45)
        }
    }

    NotchImage {
        id: art
        objectName: "artworkImage"
        anchors.fill: parent
        image: root.presentation.artworkImage
        // A new artwork fades in; its absence fades out.
        opacity: root.presentation.artworkId > 0 ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: root.reduceMotion ? 140 : 400; easing.type: Easing.InOutQuad }
        }
    }

    ContinuousRect {
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        borderColor: PanelPalette.white(0.1)
        borderWidth: 0.5
    }
}
