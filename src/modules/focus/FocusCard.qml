import QtQuick
import Zarn.Ui
import Zarn.Focus

// The focus module's glyph in the dock: the timer symbol.
Symbol {
    required property FocusModule module
    name: module.descriptor.symbolName
    color: PanelPalette.white(0.45)
}
