import QtQuick
import Zarn.Music
import Zarn.Ui

// The square cover tile: the cover, or a note on a faint fill without one, with a small equalizer
// badge in its bottom-left corner while music plays.
Item {
    id: root

    // The decoded cover, or a null image.
    property var image
    property real size: 40
    property real corner: 8
    property bool equalizing: false
    property bool revealed: true
    readonly property var badge: MusicViews.badgeGeometry(size)

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    // The tile's shadow: black at 45 %, as soft as a tenth of the side, 3 points down.
    ContinuousRect {
        objectName: "artworkShadow"
        // Under the faint fill of a tile without a cover, only as dark as that fill.
        opacity: 0.055 + 0.945 * shown.value
        readonly property real blur: root.size * 0.1
        x: -blur
        y: 3 - blur
        width: root.size + 2 * blur
        height: root.size + 2 * blur
        radius: root.corner + blur
        feather: blur
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    Rectangle {
        anchors.fill: parent
        radius: root.corner
        color: PanelPalette.surface
    }
    Symbol {
        anchors.centerIn: parent
        visible: !cover.hasImage
        name: "music.note"
        size: root.size * 0.3
        color: PanelPalette.tertiaryText
    }
    MusicCover {
        id: cover
        objectName: "artworkImage"
        anchors.fill: parent
        image: root.image
        opacity: shown.value
        MotionValue { id: shown; target: cover.hasImage ? 1 : 0; curve: Motion.content }
    }
    Item {
        id: badgeItem
        objectName: "artworkBadge"
        x: root.badge.cornerDistance
        y: root.size - root.badge.cornerDistance - height
        width: root.badge.capsuleWidth
        height: root.badge.capsuleHeight
        opacity: pop.value
        visible: opacity > 0
        transform: Scale { origin.x: 0; origin.y: badgeItem.height; xScale: 0.5 + 0.5 * pop.value; yScale: xScale }
        MotionValue { id: pop; target: root.equalizing ? 1 : 0; curve: Motion.pop }

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.35)
        }
        MusicEqualizer {
            anchors.centerIn: parent
            isPlaying: true
            revealed: root.revealed
            maxHeight: root.badge.barHeight
            barWidth: 2.5
        }
    }
}
