import QtQuick
import Zarn.Standins
import Zarn.Ui

// The to-do card until the to-do views exist: the selected list's open tasks, read only.
Item {
    id: root

    required property TodoModule module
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
    implicitHeight: module.descriptor.preferredHeight

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        SummaryHeader {
            width: parent.width
            title: root.selected ? root.selected.name : root.module.descriptor.title
            leading: Component {
                Symbol {
                    name: root.module.descriptor.symbolName
                    size: 12
                    color: PanelPalette.secondaryText
                }
            }
        }

        Repeater {
            model: root.openTasks.slice(0, 4)
            delegate: Text {
                required property string modelData
                width: parent.width
                text: modelData
                font: Fonts.system(12)
                color: PanelPalette.primaryText
                elide: Text.ElideRight
            }
        }

        Text {
            objectName: "emptyNotice"
            visible: root.openTasks.length === 0
            text: qsTr("Rien à faire")
            font: Fonts.system(12)
            color: PanelPalette.tertiaryText
        }
    }
}
