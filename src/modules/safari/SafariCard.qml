import QtQuick
import Zarn.Ui
import Zarn.Safari

// The Safari glyph in the dock: the module's symbol, nothing more.
Item {
    id: root

    required property SafariModule module
    property int tileSize: -1

    implicitWidth: 22
    implicitHeight: 22

    Symbol {
        anchors.centerIn: parent
        name: "safari"
        size: 14
        color: PanelPalette.primaryText
    }
}
