import QtQuick
import Zarn.System
import Zarn.Ui

// Beside the page title: opens the desktop's process viewer, or does nothing without one. It is as
// wide as its symbol and title (the text button itself takes the width it is given).
ZarnTextButton {
    id: root

    required property MonitorModule module

    objectName: "activityButton"
    title: qsTr("Moniteur système")
    symbolName: "arrow.up.forward.app"
    implicitWidth: Math.ceil(metrics.advanceWidth) + 12 + 6 + 20 + 16
    onClicked: module.openActivityMonitor()

    TextMetrics {
        id: metrics
        font: Fonts.system(11, Font.Medium)
        text: root.title
    }
}
