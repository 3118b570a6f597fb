import QtQuick
import Zarn.Ui

// A small red circle with "1": an update waits to be installed.
Rectangle {
    width: 10
    height: 10
    radius: 5
    color: "#ff3b30"
    enabled: false
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Une mise à jour attend")

    Text {
        anchors.centerIn: parent
        text: "1"
        color: "white"
        font: Fonts.system(7.5, Font.Bold)
    }
}
