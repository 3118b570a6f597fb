import QtQuick
import Zarn.Ui

// The number of unread messages in a light capsule, at least 19 points wide and high.
Item {
    id: root

    // At least 1 where it is shown.
    property int count: 1

    implicitWidth: Math.max(19, figure.implicitWidth + 12)
    implicitHeight: Math.max(19, figure.implicitHeight)
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1 messages non lus").arg(count)

    ContinuousRect {
        anchors.fill: parent
        capsule: true
        color: PanelPalette.white(0.92)
    }
    Text {
        id: figure
        objectName: "badgeText"
        anchors.centerIn: parent
        text: String(root.count)
        font: Fonts.monospacedDigits(10, Font.Bold)
        color: PanelPalette.grey(0.08)
    }
}
