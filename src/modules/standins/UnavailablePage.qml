import QtQuick
import Zarn.Registry
import Zarn.Ui

// The page of a module this version does not have yet: what the module is for, and that it is not
// available yet. Nothing on it pretends to work.
Item {
    id: root

    required property ZarnModule module
    readonly property var descriptor: module.descriptor

    implicitWidth: 480
    implicitHeight: 240

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 6

        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.descriptor.symbolName
            size: 28
            color: PanelPalette.tertiaryText
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.descriptor.subtitle
            font: Fonts.system(13, Font.DemiBold)
            color: PanelPalette.primaryText
            elide: Text.ElideRight
        }

        Text {
            objectName: "unavailableNotice"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Ce module n'est pas encore disponible dans cette version.")
            font: Fonts.system(12)
            color: PanelPalette.secondaryText
            wrapMode: Text.WordWrap
        }
    }
}
