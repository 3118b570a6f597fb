import QtQuick
import Zarn.System
import Zarn.Ui

// The processor temperature: the average and the hottest with the sensor count, or the thermal
// state without sensors, or a dash before the first sample.
Row {
    id: root

    required property var face
    readonly property bool hasSnapshot: face.hasSnapshot
    readonly property bool hasSensors: face.hasSensors

    spacing: 7
    Accessible.role: Accessible.StaticText
    Accessible.name: (average.visible ? average.text : thermal.text) + " " + secondLine.text

    Item {
        width: 14
        height: lines.height
        Symbol {
            anchors.centerIn: parent
            name: "thermometer.medium"
            size: 13
            color: PanelPalette.secondaryText
        }
    }

    Column {
        id: lines
        spacing: 1

        Item {
            implicitWidth: root.hasSnapshot && !root.hasSensors ? thermal.implicitWidth
                                                                 : average.implicitWidth + (root.hasSensors ? 5 + caption.implicitWidth : 0)
            implicitHeight: Math.max(average.implicitHeight, thermal.visible ? thermal.implicitHeight : 0)
            width: implicitWidth
            height: implicitHeight

            MonitorNumber {
                id: average
                objectName: "temperatureFigure"
                visible: !root.hasSnapshot || root.hasSensors
                text: root.hasSensors ? root.face.temperatureText : "—"
                value: root.hasSensors ? root.face.temperatureValue : undefined
                size: 14
                weight: Font.DemiBold
                color: PanelPalette.primaryText
            }
            Text {
                id: caption
                visible: root.hasSensors
                x: average.implicitWidth + 5
                y: average.baselineOffset - baselineOffset
                text: qsTr("en moyenne")
                font: Fonts.system(10)
                color: PanelPalette.tertiaryText
            }
            Text {
                id: thermal
                objectName: "thermalLabel"
                visible: root.hasSnapshot && !root.hasSensors
                text: root.face.thermalLabel || ""
                font: Fonts.system(14, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.primaryText
            }
        }
        Text {
            id: secondLine
            objectName: "temperatureDetail"
            width: Math.min(implicitWidth, Math.max(0, root.parent ? root.parent.width - 21 : implicitWidth))
            text: !root.hasSnapshot ? " " : root.hasSensors ? root.face.hottestText : qsTr("État thermique du système")
            font: root.hasSensors ? Fonts.monospacedDigits(9.5) : Fonts.system(9.5)
            color: PanelPalette.tertiaryText
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 8
        }
    }
}
