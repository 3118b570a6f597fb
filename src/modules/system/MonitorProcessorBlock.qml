import QtQuick
import Zarn.System
import Zarn.Ui

// The processor's load in large figures over its one-minute graph, and the temperature below.
Column {
    id: root

    required property MonitorModule module
    readonly property var face: module.face

    spacing: 4

    WidgetSectionTitle { text: qsTr("Processeur") }

    Item {
        id: figures
        width: parent.width
        height: 38
        // The shared last baseline: the digits sit on the row's bottom.
        readonly property real baselineY: height - (percent.implicitHeight - percent.baselineOffset)

        MonitorPercent {
            id: percent
            objectName: "pagePercent"
            y: figures.baselineY - baselineOffset
            fraction: root.face.cpuTotal
            size: 34
            weight: Font.Light
        }
        Text {
            anchors.right: parent.right
            y: figures.baselineY - baselineOffset
            text: qsTr("Dernière minute")
            font: Fonts.system(9.5, Font.Medium)
            color: PanelPalette.tertiaryText
        }
    }

    MonitorSparkline {
        objectName: "pageSparkline"
        width: parent.width
        height: 34
        points: root.module.history
        end: root.module.historyEnd
        lineWidth: 1.5
        showsFill: true
    }

    MonitorTemperatureRow {
        topPadding: 3
        face: root.face
    }
}
