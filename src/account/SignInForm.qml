import QtQuick
import Zarn.Ui
import Zarn.Account

// The account page without a session: a title and a sentence on the left; the e-mail and password,
// the sign-in and account-creation buttons, and the store's error on the right. Return in the
// password field only ever signs in.
Item {
    id: root
    objectName: "signInForm"

    required property AccountModule module

    implicitHeight: 128

    SignInModel {
        id: signIn
        objectName: "signInModel"
        account: root.module.account
        sync: root.module.sync
        announcer: root.module.quickActions
        appVersion: root.module.appVersion
        followsStoreProgress: true
        onEditingReported: editing => root.module.setEditing(editing)
    }
    readonly property SignInModel model: signIn

    Component.onDestruction: signIn.leave()

    Row {
        width: parent.width
        height: 128
        spacing: 16

        Column {
            id: left
            width: 196
            spacing: 3
            Text {
                text: qsTr("Compte Zarn+")
                font: Fonts.system(13, Font.DemiBold)
                color: PanelPalette.white(0.92)
            }
            Text {
                width: parent.width
                text: qsTr("Un compte garde vos réglages d'un ordinateur à l'autre.")
                font: Fonts.system(11)
                color: PanelPalette.white(0.45)
                wrapMode: Text.WordWrap
            }
        }

        Column {
            width: parent.width - left.width - parent.spacing
            spacing: 8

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
                id: buttons
                objectName: "buttonRow"
                width: parent.width
                spacing: 6
                opacity: signIn.canSubmit ? 1 : 0.55
                enabled: signIn.canSubmit
                ZarnTextButton {
                    objectName: "signInButton"
                    width: (buttons.width - 2 * buttons.spacing - 14) / 2
                    title: qsTr("Se connecter")
                    symbolName: "arrow.right.circle"
                    actionEnabled: signIn.canSubmit
                    onClicked: signIn.submit(false)
                }
                ZarnTextButton {
                    objectName: "signUpButton"
                    width: (buttons.width - 2 * buttons.spacing - 14) / 2
                    title: qsTr("Créer un compte")
                    symbolName: "person.badge.plus"
                    actionEnabled: signIn.canSubmit
                    onClicked: signIn.submit(true)
                }
                Spinner {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    visible: signIn.isSigningIn
                    running: visible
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
