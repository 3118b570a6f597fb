import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Shelf

// One shelved file: icon, name and size, then share, reveal and remove. Dragged out it carries
// the file; a double click opens it.
Item {
    id: root

    required property ShelfModule module
    required property string itemId
    required property url url
    required property string name
    required property string sizeLabel

    implicitHeight: 42

    HoverHandler { id: hover }
    MotionValue { id: light; target: hover.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: fill
        anchors.fill: parent
        radius: 9
        color: PanelPalette.faded(PanelPalette.surface, light.value)
    }
    TapHandler {
        objectName: "rowTap"
        onDoubleTapped: root.module.open(root.url)
    }
    // The drag starts from here, not from a binding on Drag.active: an automatic drag runs to its
    // end inside the write and sets Drag.active back itself, which a binding takes for a loop.
    DragHandler {
        target: null
        onActiveChanged: if (active) root.Drag.active = true
    }
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: ({ "text/uri-list": root.url.toString() })

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 10
        FileIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            url: root.url
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 30 - actions.width - 2 * parent.spacing
            spacing: 1
            Text {
                objectName: "rowName"
                width: parent.width
                text: root.name
                font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
                color: PanelPalette.primaryText
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
            Text {
                objectName: "rowSize"
                text: root.sizeLabel
                font: Fonts.system(10.5)
                color: PanelPalette.tertiaryText
            }
        }
        Row {
            id: actions
            anchors.verticalCenter: parent.verticalCenter
            ShareActions { shareFile: root.url }
            RowGlyph {
                objectName: "revealButton"
                symbol: "magnifyingglass"
                help: qsTr("Montrer dans le gestionnaire de fichiers")
                onClicked: root.module.reveal(root.url)
            }
            RowGlyph {
                objectName: "removeButton"
                symbol: "xmark"
                help: qsTr("Retirer du dépôt")
                onClicked: root.module.remove(root.itemId)
            }
        }
    }
}
