import QtQuick
import Zarn.Ui
import Zarn.System

// The battery (when there is one) and the time since start-up, 198 × 36.
Item {
    id: root

    property var battery
    property real uptime: 0
    property int index: 7

    implicitWidth: 198
    implicitHeight: 36

    Staggered { id: entrance; index: root.index }
    opacity: entrance.opacity
    scale: entrance.scale

    ContinuousRect {
        anchors.fill: parent
        radius: 12
        color: PanelPalette.surface
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 12
        spacing: 14
        MachineMeasure {
            objectName: "batteryMeasure"
            visible: root.battery !== undefined && root.battery !== null
            symbolName: visible ? QuickSettings.batterySymbol(root.battery.percent, root.battery.isCharging) : ""
            value: visible ? root.battery.percent + " %" : ""
            valueWidth: 38
        }
        MachineMeasure {
            objectName: "uptimeMeasure"
            symbolName: "clock"
            value: QuickSettings.formatUptime(root.uptime)
            valueWidth: 68
        }
    }
}
