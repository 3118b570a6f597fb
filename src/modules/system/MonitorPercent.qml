import QtQuick
import Zarn.System
import Zarn.Ui

// The processor load as whole percent digits followed by a smaller "%", on one baseline; a dim
// "—" without the sign while there is no reading.
Item {
    id: root

    // The share 0…1; undefined while there is none.
    property var fraction: undefined
    property real size: 24
    property int weight: Font.Normal
    readonly property var digits: MonitorStyle.percentDigits(fraction)
    readonly property bool hasValue: digits !== undefined && digits !== null

    implicitWidth: number.implicitWidth + (hasValue ? spacingWidth + sign.implicitWidth : 0)
    implicitHeight: number.implicitHeight
    baselineOffset: number.baselineOffset
    readonly property real spacingWidth: 0.06 * size

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Processeur")
    Accessible.description: root.hasValue ? Number(root.digits).toLocaleString(Qt.locale(), "f", 0) + " %" : "—"

    MonitorNumber {
        id: number
        objectName: "percentDigits"
        text: root.hasValue ? String(root.digits) : "—"
        value: root.hasValue ? root.digits : undefined
        size: root.size
        weight: root.weight
        color: root.hasValue ? PanelPalette.primaryText : PanelPalette.tertiaryText
    }
    Text {
        id: sign
        objectName: "percentSign"
        visible: root.hasValue
        x: number.implicitWidth + root.spacingWidth
        y: number.baselineOffset - baselineOffset
        text: "%"
        font: Fonts.system(root.size / 2, Font.DemiBold, Fonts.Rounded)
        color: PanelPalette.secondaryText
    }
}
