import QtQuick
import Zarn.Ui
import Zarn.FaceLockViews

// After a refused scan that the password then confirmed: a card at the bottom of the opened panel
// offers to add that scan to the profile it nearly matched, and says why. It stays until taken,
// declined, or the panel hides.
Item {
    id: root

    // The face-lock controller whose offer is shown.
    property QtObject controller: null
    // The profile the scan would be added to; "" when nothing is offered.
    readonly property string profileName: controller && controller.scanOfferName ? controller.scanOfferName : ""

    visible: profileName !== ""
    implicitHeight: card.height

    // Nothing under the card takes its clicks.
    MouseArea {
        anchors.fill: card
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
    }

    ContinuousRect {
        id: card
        objectName: "scanOfferCard"
        width: parent.width
        height: column.implicitHeight + 20
        anchors.bottom: parent.bottom
        radius: 12
        // Opaque: the content under it stays out of the text's way.
        color: Qt.rgba(0.16, 0.16, 0.17, 0.98)
        borderColor: Qt.rgba(1, 1, 1, 0.1)
        borderWidth: 1
        Accessible.role: Accessible.Grouping
        Accessible.name: message.text

        Column {
            id: column
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 8

            Text {
                id: message
                objectName: "scanOfferText"
                width: parent.width
                text: qsTr("Votre visage n'a pas été reconnu, mais le mot de passe confirme que c'est vous. Ajouter cette image à « %1 » pour être reconnu la prochaine fois ?").arg(root.profileName)
                font: Fonts.system(11.5)
                color: Qt.rgba(1, 1, 1, 0.92)
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Row {
                spacing: 8

                FaceLockButton {
                    objectName: "scanOfferAccept"
                    title: qsTr("Ajouter")
                    symbol: "plus"
                    isProminent: true
                    onClicked: if (root.controller) root.controller.acceptScanOffer()
                }
                FaceLockButton {
                    objectName: "scanOfferDecline"
                    title: qsTr("Non merci")
                    symbol: "xmark"
                    onClicked: if (root.controller) root.controller.declineScanOffer()
                }
            }
        }
    }
}
