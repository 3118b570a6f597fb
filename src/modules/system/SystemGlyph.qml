import QtQuick
import Zarn.Ui
import Zarn.System

// The quick settings' symbol where the module sits in a card slot; it starts nothing.
Item {
    id: root

    required property SystemModule module
    property int tileSize: -1

    implicitWidth: 22
    implicitHeight: 22

    Symbol {
        anchors.centerIn: parent
        name: "switch.2"
        size: 13
        color: PanelPalette.primaryText
    }
}
