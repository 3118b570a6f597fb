import QtQuick
import Zarn.Ui

// The face lock's page inside the account page: its header leads back to the account.
Item {
    id: root

    signal back()

    Row {
        spacing: 6
        height: 24
        Pressable {
            objectName: "faceLockBack"
            width: 22
            height: 22
            label: qsTr("Compte")
            onClicked: root.back()
            Symbol {
                anchors.centerIn: parent
                name: "chevron.left"
                size: 12
                color: PanelPalette.white(0.92)
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Compte")
            font: Fonts.system(11.5)
            color: PanelPalette.white(0.45)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Verrou visage")
            font: Fonts.system(13, Font.DemiBold)
            color: PanelPalette.white(0.92)
        }
    }
}
