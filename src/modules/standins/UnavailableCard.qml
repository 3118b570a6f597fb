import QtQuick
import Zarn.Home
import Zarn.Registry
import Zarn.Ui

// The home card of a module this version does not have yet: in its tile frame, its symbol and title
// and a calm word that it is coming; a click opens its page, which says the same. In the dock it is
// the module's glyph, as every dock module's is.
Item {
    id: root

    required property ZarnModule module
    // The size the grid shows the card at; none (-1) outside the grid.
    property int tileSize: -1
    readonly property var descriptor: module.descriptor
    readonly property bool inDock: descriptor.placement === ModulePlacement.Dock
    readonly property bool isSmall: tileSize === TileSize.Small
        || (tileSize < 0 && descriptor.tile === TileSize.Small)

    implicitWidth: inDock ? 28 : 160
    implicitHeight: inDock ? 28 : (isSmall ? 47 : 90)

    function open() { ViewEnvironment.openModule(descriptor.id) }

    Symbol {
        objectName: "dockGlyph"
        visible: root.inDock
        anchors.centerIn: parent
        name: root.descriptor.symbolName
        size: 13
        color: PanelPalette.primaryText
    }

    Component {
        id: header
        SummaryHeader {
            title: root.descriptor.title
            leading: Component {
                Symbol {
                    name: root.descriptor.symbolName
                    size: 12
                    color: PanelPalette.secondaryText
                }
            }
        }
    }

    SummaryTile {
        objectName: "summaryTile"
        visible: !root.inDock && !root.isSmall
        width: root.width
        tileHeight: root.height
        opens: true
        onOpen: root.open()

        Column {
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Loader { width: parent.width; sourceComponent: header }
            Text {
                objectName: "unavailableNotice"
                width: parent.width
                text: qsTr("Bientôt disponible")
                font: Fonts.system(12, Font.Medium)
                color: PanelPalette.tertiaryText
                elide: Text.ElideRight
            }
        }
    }

    StashTile {
        objectName: "stashTile"
        visible: !root.inDock && root.isSmall
        width: root.width
        opens: true
        onOpen: root.open()

        Loader { width: parent.width; sourceComponent: header }
        StashHint {
            width: parent.width
            symbol: "hourglass"
            text: qsTr("Bientôt")
        }
    }
}
