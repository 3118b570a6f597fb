import QtQuick
import Zarn.Home
import Zarn.Ui

// The round badge of a tile in arrange mode: minus to hide the tile, plus to bring it back (or to
// choose a card for its slot).
Pressable {
    id: root

    property bool isHidden: false
    property bool opensGallery: false
    // The diameter in points.
    property real size: 16

    pressedScale: 0.85
    hitShape: disc
    width: size
    height: size
    label: !isHidden ? qsTr("Retirer de l'accueil")
                     : opensGallery ? qsTr("Choisir une carte pour cette place") : qsTr("Remettre sur l'accueil")
    HoverTip {
        text: root.label
        hovered: root.hovered
    }

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    Item {
        width: root.size
        height: root.size
        scale: 1 + 0.15 * light.value

        ContinuousRect {
            id: disc
            objectName: "badgeDisc"
            anchors.fill: parent
            capsule: true
            color: PanelPalette.blend(PanelPalette.primaryText, HomeColors.accentCream, light.value)
            borderColor: PanelPalette.black
            borderWidth: 1
        }
        Symbol {
            objectName: "badgeSymbol"
            anchors.centerIn: parent
            name: root.isHidden ? "plus" : "minus"
            size: 0.56 * root.size
            color: PanelPalette.ink
        }
    }
}
