import QtQuick
import Zarn.System
import Zarn.Ui

// Free disk space, battery, time since start-up and fans on a faint rounded background: one per
// line when `stacked`, otherwise in one line with the compact texts when the full ones do not fit.
// "Lecture…" alone before the first sample.
Item {
    id: root

    // Maps {symbol, text, compact}, in order.
    property var extras: []
    property bool stacked: false

    implicitHeight: stacked ? column.implicitHeight + 16 : 24
    height: implicitHeight

    ContinuousRect {
        anchors.fill: parent
        radius: 8
        color: PanelPalette.surface
    }

    Column {
        id: column
        objectName: "stackedExtras"
        visible: root.stacked
        x: 10
        y: 8
        width: parent.width - 20
        spacing: 5
        Repeater {
            model: root.stacked ? root.extras : []
            delegate: MonitorExtra {
                required property var modelData
                symbol: modelData.symbol
                text: modelData.text
            }
        }
    }

    FirstThatFits {
        objectName: "lineExtras"
        visible: !root.stacked
        x: 10
        width: parent.width - 20
        height: 24

        component Line: Row {
            id: line
            property bool compact: false
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            spacing: 14
            Repeater {
                model: root.stacked ? [] : root.extras
                delegate: MonitorExtra {
                    required property var modelData
                    symbol: modelData.symbol
                    text: line.compact ? modelData.compact : modelData.text
                }
            }
        }
        Line { objectName: "fullExtras" }
        Line { objectName: "compactExtras"; compact: true }
    }
}
