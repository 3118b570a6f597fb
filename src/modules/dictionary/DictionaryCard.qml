import QtQuick
import Zarn.Ui
import Zarn.Dictionary

// The dictionary glyph of the dock: the module's symbol in the secondary tint.
Item {
    id: root

    required property DictionaryModule module
    property int tileSize: -1

    implicitWidth: 22
    implicitHeight: 22

    Symbol {
        anchors.centerIn: parent
        name: "character.book.closed"
        size: 14
        color: PanelPalette.secondaryText
    }
}
