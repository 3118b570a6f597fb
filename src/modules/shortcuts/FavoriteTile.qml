import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Shortcuts

// A favourite as a tile: the module's symbol (a spinner over it while it runs) and the name on up to
// two lines. A click runs it; under the pointer a star in the corner takes it off the favourites.
Item {
    id: root

    required property ShortcutsModule module
    required property string shortcutID
    required property string name
    required property bool isRunning

    readonly property bool isHovered: press.hovered || star.hovered

    implicitHeight: Math.max(64, column.implicitHeight + 20)

    MotionValue { id: light; target: root.isHovered ? 1 : 0; curve: Motion.hover }
    MotionValue { id: spin; target: root.isRunning ? 1 : 0; curve: Motion.pop }

    Pressable {
        id: press
        objectName: "favoriteTile"
        anchors.fill: parent
        pressedScale: 0.96
        hitShape: fill
        label: qsTr("Lancer %@").replace("%@", root.name)
        onClicked: root.module.run(root.shortcutID)

        ContinuousRect {
            id: fill
            width: root.width
            height: root.height
            radius: 10
            color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
        }
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: root.width - 12
        spacing: 6
        Item {
            width: parent.width
            height: 20
            Symbol {
                anchors.centerIn: parent
                name: "square.2.layers.3d"
                size: 16
                color: PanelPalette.primaryText
                opacity: 1 - spin.value
            }
            Spinner {
                objectName: "tileSpinner"
                anchors.centerIn: parent
                visible: root.isRunning
                running: visible
                width: 14
                height: 14
            }
        }
        Text {
            objectName: "tileName"
            width: parent.width
            text: root.name
            font: Fonts.system(11.5, Font.Medium, Fonts.Rounded)
            color: PanelPalette.primaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    RowGlyph {
        id: star
        objectName: "tileStar"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 2
        symbol: "star.fill"
        help: qsTr("Retirer des favoris")
        opacity: root.isHovered ? 1 : 0
        onClicked: root.module.toggleFavorite(root.shortcutID)
    }
}
