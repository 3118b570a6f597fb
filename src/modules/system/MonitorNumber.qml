import QtQuick
import Zarn.Ui

// A monitor figure: one line of rounded type with even digits, whose digits roll up or down by
// `value` when the text changes (or cross-fade under reduced motion).
FigureText {
    property real size: 12
    property int weight: Font.Normal

    font: Fonts.monospacedDigits(size, weight)
}
