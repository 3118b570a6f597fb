import QtQuick
import Zarn.Ui
import Zarn.Recents

// The recents glyph: the module's symbol, nothing more.
Item {
    id: root

    required property RecentsModule module
    property int tileSize: -1

    implicitWidth: 22
    implicitHeight: 22

    Symbol {
        anchors.centerIn: parent
        name: "clock.arrow.circlepath"
        size: 14
        color: PanelPalette.secondaryText
    }
}
