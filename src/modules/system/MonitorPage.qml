import QtQuick
import Zarn.Home
import Zarn.Panel
import Zarn.System
import Zarn.Ui

// The monitor's page: two columns from 440 points of width (the processor on the left, the cores
// and the memory on the right), one column below; the extras at the bottom. While the page is on
// screen it counts as a viewer of the store.
Item {
    id: root

    required property MonitorModule module

    implicitWidth: 480
    implicitHeight: 300

    WidgetDemandTracker {
        store: root.module.store
        viewer: WidgetViewer.Page
        revealed: root.PanelScope.isRevealed
        onScreen: root.visible
    }

    FirstThatFits {
        id: layouts
        objectName: "pageLayouts"
        anchors.fill: parent

        MonitorWideLayout {
            objectName: "wideLayout"
            implicitWidth: 440
            width: layouts.width
            height: layouts.height
            module: root.module
        }
        MonitorNarrowLayout {
            objectName: "narrowLayout"
            implicitWidth: 0
            width: layouts.width
            height: layouts.height
            module: root.module
        }
    }
}
