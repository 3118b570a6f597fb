import QtQuick
import Zarn.System
import Zarn.Ui

// Beside the page title: opens the desktop's process viewer, or does nothing without one.
ZarnTextButton {
    required property MonitorModule module

    objectName: "activityButton"
    title: qsTr("Moniteur d'activité")
    symbolName: "arrow.up.forward.app"
    onClicked: module.openActivityMonitor()
}
