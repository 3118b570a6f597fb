import QtQuick
import Zarn.Ui

// A temperature as the weather views write it ("22°"). A new value rolls in, up or down with the
// Celsius value, where motion moves content, and cross-fades otherwise.
FigureText {
    id: root

    property real celsius: 0
    property real size: 12
    property int weight: Font.Normal

    value: celsius
    font: Fonts.monospacedDigits(size, weight)
}
