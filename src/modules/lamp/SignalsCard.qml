import QtQuick
import Zarn.Ui
import Zarn.Lamp

// The lamp's glyph: filled while the LED is lit.
Symbol {
    required property SignalsModule module
    name: module.lamp.isGlowing ? "light.beacon.max.fill" : "light.beacon.max"
    size: 14
    color: PanelPalette.primaryText
}
