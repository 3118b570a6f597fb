import QtQuick
import Zarn.System
import Zarn.Ui

// Every logical processor as a small bar, performance cores first; a legend counts the kinds when
// the processor has both.
Column {
    id: root

    required property var face

    spacing: 5

    Item {
        width: parent.width
        height: Math.max(title.implicitHeight, legend.implicitHeight)
        WidgetSectionTitle {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Cœurs")
        }
        Row {
            id: legend
            objectName: "coresLegend"
            visible: root.face.showsLegend
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            MonitorLegendDot {
                color: PanelPalette.faded(MonitorStyle.warmWhite, 0.9)
                text: qsTr("%lld de performance").replace("%lld", root.face.performanceCount)
            }
            MonitorLegendDot {
                color: PanelPalette.faded(MonitorStyle.warmWhite, 0.5)
                text: qsTr("%lld d'efficacité").replace("%lld", root.face.efficiencyCount)
            }
        }
    }

    MonitorCoreBars {
        objectName: "coreBars"
        width: parent.width
        height: 30
        loads: root.face.cores
        groups: root.face.coreGroups
        valueText: root.face.coresText
    }
}
