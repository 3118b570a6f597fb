import QtQuick
import Zarn.FaceLockViews
import Zarn.Ui
import Zarn.Account

// The account page with a session: the address and the way out, the settings sync's state with its
// button, and at the bottom the face lock's row.
Item {
    id: root
    objectName: "signedInView"

    required property AccountModule module
    // Opens the face lock's page in place of this view.
    signal openFaceLock()

    readonly property AccountStore account: module.account
    readonly property SettingsSync sync: module.sync
    readonly property bool hasError: sync.lastError !== ""

    Component.onCompleted: module.refreshProfile()

    Column {
        anchors.fill: parent
        spacing: 10

        // The address and the sign-out button.
        Item {
            width: parent.width
            height: 36
            Symbol {
                id: person
                x: 2
                anchors.verticalCenter: parent.verticalCenter
                name: "person.crop.circle"
                size: 24
                color: PanelPalette.white(0.92)
            }
            Text {
                objectName: "emailText"
                anchors.left: person.right
                anchors.leftMargin: 10
                anchors.right: signOut.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: root.account.email
                font: Fonts.system(12.5, Font.Medium)
                color: PanelPalette.white(0.92)
                maximumLineCount: 1
                elide: Text.ElideMiddle
            }
            ZarnTextButton {
                id: signOut
                objectName: "signOutButton"
                anchors.right: parent.right
                anchors.rightMargin: 2
                anchors.verticalCenter: parent.verticalCenter
                width: 132
                title: qsTr("Se déconnecter")
                symbolName: "rectangle.portrait.and.arrow.right"
                onClicked: root.module.signOut(root.module.quickActions)
            }
        }

        // The settings sync.
        Item {
            objectName: "syncRow"
            width: parent.width
            height: 30
            ContinuousRect {
                anchors.fill: parent
                radius: 9
                color: PanelPalette.white(0.055)
            }
            Symbol {
                id: syncGlyph
                objectName: "syncGlyph"
                x: 10
                width: 15
                anchors.verticalCenter: parent.verticalCenter
                name: root.hasError ? "exclamationmark.triangle" : "arrow.triangle.2.circlepath"
                size: 11
                color: root.hasError ? PanelPalette.white(0.92) : PanelPalette.white(0.30)
            }
            Text {
                id: syncStatus
                objectName: "syncStatus"
                anchors.left: syncGlyph.right
                anchors.leftMargin: 8
                anchors.right: syncControl.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                // Read again whenever the view redraws for another reason; no timer moves it.
                text: root.hasError ? root.sync.lastError : root.module.lastSyncText(root.sync.lastSync)
                font: Fonts.system(11.5)
                color: root.hasError ? PanelPalette.white(0.92) : PanelPalette.white(0.45)
                maximumLineCount: 1
                elide: Text.ElideRight
                MouseArea {
                    id: syncStatusArea
                    anchors.fill: parent
                    hoverEnabled: true
                    HoverRelease { area: syncStatusArea }
                    acceptedButtons: Qt.NoButton
                    HoverTip {
                        text: syncStatus.text
                        hovered: syncStatusArea.containsMouse
                        delay: 600
                    }
                }
            }
            Item {
                id: syncControl
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: root.sync.isSyncing ? 12 : syncNow.implicitWidth
                height: parent.height
                Spinner {
                    objectName: "syncSpinner"
                    anchors.centerIn: parent
                    width: 12
                    height: 12
                    visible: root.sync.isSyncing
                    running: visible
                }
                Pressable {
                    id: syncNow
                    objectName: "syncNowButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.sync.isSyncing
                    pressedScale: 0.97
                    label: syncNowText.text
                    implicitWidth: syncNowText.implicitWidth
                    implicitHeight: parent.height
                    onClicked: root.module.syncNow(root.module.quickActions)
                    Text {
                        id: syncNowText
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Synchroniser maintenant")
                        font: Fonts.system(11, Font.Medium)
                        color: PanelPalette.white(0.92)
                    }
                }
            }
        }

        // Without an unlocked keyring the session lives only as long as the application.
        Text {
            id: notKept
            objectName: "sessionNotKeptText"
            x: 2
            width: parent.width - 4
            visible: !root.account.isSessionKept
            text: qsTr("Aucun trousseau de clés déverrouillé : la session ne sera pas gardée après la fermeture de Zarn+.")
            font: Fonts.system(11)
            color: PanelPalette.white(0.45)
            wrapMode: Text.WordWrap
        }

        Item {
            width: parent.width
            height: Math.max(0, root.height - 36 - 30 - 30 - 3 * parent.spacing
                                - (notKept.visible ? notKept.height + parent.spacing : 0))
        }

        FaceLockAccountRow {
            objectName: "faceLockRow"
            width: parent.width
            onOpen: root.openFaceLock()
        }
    }
}
