import QtQuick
import Zarn.Ui

// The product's name set as a logo.
Text {
    // Font size in points.
    property real size: 28
    property color tint: PanelPalette.primaryText

    text: "Zarn+"
    font: Fonts.tracked(Fonts.system(size, Font.Bold), -0.035 * size)
    color: tint
    Accessible.name: "Zarn+"
}
