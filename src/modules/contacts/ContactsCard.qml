import QtQuick
import Zarn.Ui
import Zarn.Contacts

// The contacts glyph of the dock: the module's symbol, nothing more.
Item {
    id: root

    required property ContactsModule module
    property int tileSize: -1

    implicitWidth: 22
    implicitHeight: 22

    Symbol {
        anchors.centerIn: parent
        name: "person.crop.circle"
        size: 14
        color: PanelPalette.primaryText
    }
}
