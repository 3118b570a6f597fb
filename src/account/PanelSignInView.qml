import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Account

// What the panel shows in place of its content while no session exists and the user has not chosen
// to go on without an account: the product's name and an invitation on the left; Google, the
// e-mail form with its two modes, and the store's error on the right. While the account service is
// unreachable it also offers to go on without an account. Each appearance asks for the one probe.
Item {
    id: root
    objectName: "panelSignInView"

    required property SidebarPresentation presentation
    required property AccountStore account
    required property SettingsSync sync
    property string appVersion: "0.0"

    readonly property color cream: Qt.rgba(0.96, 0.94, 0.90, 1)

    SignInModel {
        id: signIn
        objectName: "signInModel"
        account: root.account
        sync: root.sync
        announcer: root.presentation.quickActions
        appVersion: root.appVersion
        onEditingReported: editing => root.presentation.setEditingFromView(editing, false)
    }
    readonly property SignInModel model: signIn

    Component.onCompleted: account.probeService()
    Component.onDestruction: signIn.leave()

    Row {
        id: columns
        anchors.centerIn: parent
        width: Math.min(parent.width, 560)
        spacing: 16

        // The name, the invitation, and the way on without an account.
        Column {
            id: left
            width: 176
            ZarnWordmark { size: 20; tint: root.cream }
            Item { width: 1; height: 10 }
            Text {
                objectName: "title"
                text: qsTr("Connectez-vous")
                font: Fonts.system(16, Font.Bold, Fonts.Rounded)
                color: root.cream
            }
            Item { width: 1; height: 3 }
            Text {
                objectName: "subtitle"
                width: parent.width
                text: root.account.isServiceUnreachable
                      ? qsTr("Le service de comptes est injoignable.")
                      : qsTr("Un compte garde vos réglages d'un ordinateur à l'autre.")
                font: Fonts.system(11.5)
                color: PanelPalette.white(0.45)
                wrapMode: Text.WordWrap
            }
            Item {
                width: parent.width
                height: bypass.opacity > 0 ? bypass.height + 12 : 0
                MotionValue { id: bypassShown; target: root.account.isServiceUnreachable ? 1 : 0; curve: Motion.content }
                ZarnTextButton {
                    id: bypass
                    objectName: "withoutAccountButton"
                    y: 12 + 4 * (1 - bypassShown.value)
                    width: parent.width
                    opacity: bypassShown.value
                    visible: opacity > 0
                    title: qsTr("Utiliser Zarn+ sans compte")
                    symbolName: "arrow.right"
                    onClicked: root.account.continueWithoutAccount()
                }
            }
        }

        // Google, then the e-mail signIn.
        Column {
            width: columns.width - left.width - columns.spacing
            spacing: 7

            Pressable {
                id: google
                objectName: "googleButton"
                width: parent.width
                height: 34
                pressedScale: 0.98
                hitShape: googleSurface
                label: googleLabel.text
                actionEnabled: !signIn.googleInFlight && !signIn.emailInFlight
                opacity: signIn.emailInFlight ? 0.5 : 1
                onClicked: signIn.startGoogle()
                ContinuousRect {
                    id: googleSurface
                    anchors.fill: parent
                    radius: 11
                    color: "white"
                }
                ContinuousRect {
                    objectName: "googleBorder"
                    anchors.fill: parent
                    radius: 11
                    color: "transparent"
                    borderWidth: 1
                    borderColor: Qt.rgba(0, 0, 0, 0.08)
                }
                Row {
                    anchors.centerIn: parent
                    spacing: 10
                    GoogleMark { width: 17; height: 17; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        id: googleLabel
                        objectName: "googleLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: signIn.googleInFlight ? qsTr("Connexion…") : qsTr("Continuer avec Google")
                        font: Fonts.system(13, Font.DemiBold, Fonts.Rounded)
                        color: "black"
                    }
                }
                Spinner {
                    objectName: "googleSpinner"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    visible: signIn.googleInFlight
                    running: visible
                    color: "black"
                }
            }

            Row {
                width: parent.width
                height: 12
                spacing: 10
                Rectangle { width: (parent.width - orWord.width - 20) / 2; height: 1; anchors.verticalCenter: parent.verticalCenter; color: PanelPalette.white(0.07) }
                Text { id: orWord; anchors.verticalCenter: parent.verticalCenter; text: qsTr("ou"); font: Fonts.system(11, Font.Medium); color: PanelPalette.white(0.30) }
                Rectangle { width: (parent.width - orWord.width - 20) / 2; height: 1; anchors.verticalCenter: parent.verticalCenter; color: PanelPalette.white(0.07) }
            }

            AccountFieldRow {
                objectName: "emailRow"
                width: parent.width
                form: signIn
                field: SignInModel.Email
                symbolName: "envelope"
                placeholder: qsTr("vous@exemple.fr")
            }
            AccountFieldRow {
                objectName: "passwordRow"
                width: parent.width
                form: signIn
                field: SignInModel.Password
                symbolName: "lock"
                isPassword: true
                placeholder: qsTr("Au moins 6 caractères")
            }

            Row {
                id: actions
                width: parent.width
                spacing: 7
                ZarnTextButton {
                    objectName: "submitButton"
                    width: (actions.width - actions.spacing) / 2
                    title: signIn.submitTitle
                    symbolName: signIn.mode === SignInModel.SignUp ? "person.badge.plus" : "arrow.right.circle"
                    opacity: signIn.canSubmit ? 1 : 0.5
                    actionEnabled: signIn.canSubmit
                    onClicked: signIn.submitInMode()
                    Spinner {
                        objectName: "submitSpinner"
                        anchors.centerIn: parent
                        width: 14
                        height: 14
                        visible: signIn.emailInFlight
                        running: visible
                    }
                }
                ZarnTextButton {
                    objectName: "modeButton"
                    width: (actions.width - actions.spacing) / 2
                    title: signIn.switchTitle
                    symbolName: "arrow.left.arrow.right"
                    onClicked: signIn.toggleMode()
                }
            }

            SignInStatusLine {
                objectName: "statusLine"
                width: parent.width
                text: signIn.errorText
            }
        }
    }
}
