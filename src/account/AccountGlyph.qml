import QtQuick
import Zarn.Ui
import Zarn.Registry

// The account's glyph in the dock; the same with or without a session.
Item {
    id: root

    required property ZarnModule module

    implicitWidth: 18
    implicitHeight: 18

    Symbol {
        anchors.centerIn: parent
        name: root.module.descriptor.symbolName
        size: 13
        color: PanelPalette.white(0.92)
    }
}
