import QtQuick
import Zarn.Ui

// A conversation's round avatar: its letter, or the group symbol for a group.
Item {
    id: root

    property string initial
    property bool isGroup: false

    implicitWidth: 34
    implicitHeight: 34

    ContinuousRect { anchors.fill: parent; capsule: true; color: PanelPalette.white(0.1) }
    Symbol {
        objectName: "avatarGroup"
        anchors.centerIn: parent
        visible: root.isGroup
        name: "person.2.fill"
        size: 12
        color: PanelPalette.white(0.45)
    }
    Text {
        objectName: "avatarInitial"
        anchors.centerIn: parent
        visible: !root.isGroup
        text: root.initial
        font: Fonts.system(13, Font.DemiBold, Fonts.Rounded)
        color: PanelPalette.white(0.45)
    }
}
