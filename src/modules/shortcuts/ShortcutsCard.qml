import QtQuick
import Zarn.Ui
import Zarn.Shortcuts

// The Shortcuts symbol where the module sits in a card slot; it starts nothing.
Item {
    id: root

    required property ShortcutsModule module
    property int tileSize: -1

    implicitWidth: 22
    implicitHeight: 22

    Symbol {
        anchors.centerIn: parent
        name: "square.2.layers.3d"
        size: 13
        color: PanelPalette.primaryText
    }
}
