import QtQuick
import Zarn.System

// One column: processor, cores, memory, and the extras one per line at the bottom.
Item {
    id: root

    required property MonitorModule module

    Column {
        x: 4
        width: parent.width - 8
        spacing: 10

        MonitorProcessorBlock { width: parent.width; module: root.module }
        MonitorCoresBlock { width: parent.width; face: root.module.face }
        MonitorMemoryBlock { width: parent.width; face: root.module.face }
    }
    MonitorExtrasRow {
        x: 4
        width: parent.width - 8
        anchors.bottom: parent.bottom
        extras: root.module.face.extras
        stacked: true
    }
}
