import QtQuick
import Zarn.Ui
import Zarn.Reminders

// The reminders glyph in the dock: the module's symbol, nothing more.
Item {
    id: root

    required property RemindersModule module
    property int tileSize: -1

    implicitWidth: 22
    implicitHeight: 22

    Symbol {
        anchors.centerIn: parent
        name: "checklist"
        size: 14
        color: PanelPalette.primaryText
    }
}
