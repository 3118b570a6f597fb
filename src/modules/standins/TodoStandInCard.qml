import QtQuick
import Zarn.Home
import Zarn.Standins
import Zarn.Ui

// The to-do card until the to-do views exist: the selected list's open tasks, read only, in its tile
// frame; a click opens the page.
Item {
    id: root

    required property TodoModule module
    // The size the grid shows the card at; none (-1) outside the grid.
    property int tileSize: -1
    readonly property bool isSmall: tileSize === TileSize.Small
        || (tileSize < 0 && module.descriptor.tile === TileSize.Small)
    readonly property var selected: {
        const lists = module.lists
        for (let i = 0; i < lists.length; ++i) {
            if (lists[i].isSelected)
                return lists[i]
        }
        return lists.length > 0 ? lists[0] : null
    }
    readonly property var openTasks: selected ? selected.openTasks : []

    implicitWidth: 160
    implicitHeight: isSmall ? 47 : 90

    function open() { ViewEnvironment.openModule(module.descriptor.id) }

    Component {
        id: header
        SummaryHeader {
            title: root.selected ? root.selected.name : root.module.descriptor.title
            leading: Component {
                Symbol {
                    name: root.module.descriptor.symbolName
                    size: 12
                    color: PanelPalette.secondaryText
                }
            }
            trailing: Component {
                Text {
                    visible: root.openTasks.length > 0
                    text: root.openTasks.length
                    font: Fonts.system(11, Font.Medium)
                    color: PanelPalette.tertiaryText
                }
            }
        }
    }

    SummaryTile {
        visible: !root.isSmall
        width: root.width
        tileHeight: root.height
        opens: true
        onOpen: root.open()

        Column {
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            Loader { width: parent.width; sourceComponent: header }
            Repeater {
                model: root.openTasks.slice(0, 2)
                delegate: Text {
                    required property string modelData
                    width: parent.width
                    text: modelData
                    font: Fonts.system(12)
                    color: PanelPalette.primaryText
                    elide: Text.ElideRight
                }
            }
            StashHint {
                visible: root.openTasks.length === 0
                width: parent.width
                symbol: "checkmark.circle"
                text: qsTr("Rien à faire")
            }
        }
    }

    StashTile {
        visible: root.isSmall
        width: root.width
        opens: true
        onOpen: root.open()

        Loader { width: parent.width; sourceComponent: header }
        StashHint {
            objectName: "nextTask"
            width: parent.width
            symbol: root.openTasks.length > 0 ? "checklist" : "checkmark.circle"
            text: root.openTasks.length > 0 ? root.openTasks[0] : qsTr("Rien à faire")
        }
    }
}
