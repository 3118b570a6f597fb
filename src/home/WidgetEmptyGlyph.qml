import QtQuick
import Zarn.Home
import Zarn.Ui

// The large light symbol an empty, error or set-up message leads with.
Symbol {
    size: 26
    color: PanelPalette.tertiaryText
}
