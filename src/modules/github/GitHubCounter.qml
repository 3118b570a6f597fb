import QtQuick
import Zarn.Ui

// One counter of the card: large, its number over a symbol and a label; small, a symbol beside the
// number. A count of 0 is dim.
Item {
    id: root

    // {id, symbol, value, valueText, label}
    property var model: ({})
    property bool isLarge: false
    property bool isCompact: false
    readonly property color valueColor: model.value > 0 ? PanelPalette.white(0.92) : PanelPalette.white(0.3)

    // Summed from the texts, not read from the rows: a row that is not shown is never laid out, and
    // the card measures counters it does not show.
    implicitWidth: isLarge ? Math.max(largeValue.implicitWidth, largeGlyph.implicitWidth + 4 + largeLabel.implicitWidth)
                           : smallGlyph.implicitWidth + small.spacing + smallValue.implicitWidth
    implicitHeight: isLarge ? large.implicitHeight : small.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: (model.label || "") + " " + (model.valueText || "")

    // The number fades into its new value; the numeric roll needs motion to make sense.
    component Value: Text {
        id: value
        property string shown: root.model.valueText || ""
        text: shown
        color: root.valueColor
        MotionValue { id: fade; target: 1; curve: Motion.content }
        opacity: fade.value
        onShownChanged: { fade.target = 0.35; fade.snap(); fade.target = 1 }
    }

    Column {
        id: large
        visible: root.isLarge
        spacing: 1
        Value {
            id: largeValue
            objectName: "counterValue"
            font: Fonts.monospacedDigits(23, Font.DemiBold)
        }
        Row {
            spacing: 4
            Symbol {
                id: largeGlyph
                anchors.verticalCenter: parent.verticalCenter
                name: root.model.symbol || ""
                size: 9
                color: PanelPalette.white(0.3)
            }
            Text {
                id: largeLabel
                objectName: "counterLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.label || ""
                font: Fonts.system(10.5, Font.Medium)
                color: PanelPalette.white(0.45)
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: Math.round(10.5 * 0.8)
            }
        }
    }
    Row {
        id: small
        visible: !root.isLarge
        spacing: root.isCompact ? 3 : 4
        Symbol {
            id: smallGlyph
            anchors.verticalCenter: parent.verticalCenter
            name: root.model.symbol || ""
            size: root.isCompact ? 9 : 10
            color: PanelPalette.white(0.3)
        }
        Value {
            id: smallValue
            objectName: "counterValue"
            anchors.verticalCenter: parent.verticalCenter
            font: Fonts.monospacedDigits(root.isCompact ? 12 : 12.5, Font.DemiBold)
        }
    }
}
