import QtQuick
import Zarn.Ui
import Zarn.Notes

// The Notes glyph in the dock: the module's symbol, nothing more.
Item {
    id: root

    required property AppleNotesModule module
    property int tileSize: -1

    implicitWidth: 22
    implicitHeight: 22

    Symbol {
        anchors.centerIn: parent
        name: "note.text"
        size: 14
        color: PanelPalette.primaryText
    }
}
