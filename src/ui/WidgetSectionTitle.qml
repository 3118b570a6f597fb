import QtQuick
import Zarn.Ui

// A small section title of the widget pages.
Text {
    font: Fonts.system(10, Font.DemiBold, Fonts.Rounded)
    color: PanelPalette.tertiaryText
    maximumLineCount: 1
    elide: Text.ElideRight
}
