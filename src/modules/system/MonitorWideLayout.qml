import QtQuick
import Zarn.System

// Two columns: the processor block 186 points wide, the cores and the memory in the rest; the
// extras in one line at the bottom.
Item {
    id: root

    required property MonitorModule module

    Row {
        x: 4
        width: parent.width - 8
        spacing: 14

        MonitorProcessorBlock {
            objectName: "processorBlock"
            width: 186
            module: root.module
        }
        Column {
            objectName: "wideRightColumn"
            width: parent.width - 186 - 14
            spacing: 9
            MonitorCoresBlock { width: parent.width; face: root.module.face }
            MonitorMemoryBlock { width: parent.width; face: root.module.face }
        }
    }
    MonitorExtrasRow {
        x: 4
        width: parent.width - 8
        anchors.bottom: parent.bottom
        extras: root.module.face.extras
        stacked: false
    }
}
