import QtQuick
import Zarn.GitHub
import Zarn.Home
import Zarn.Ui

// How the user gives the widget a token, in two steps side by side: which token to create (with
// the way back to the token in service during a replacement), then the field to paste it into,
// "Coller" and "Enregistrer", and one status line. The first step scrolls when its notes are
// taller than the page.
Item {
    id: root

    required property GitHubModule module
    readonly property alias draft: state_

    implicitWidth: 480
    implicitHeight: 220

    GitHubTokenDraft {
        id: state_
        module: root.module
        // A paste or a verification changes the text the user typed: the field follows.
        onDraftChanged: if (input.text !== draft) input.text = draft
    }
    // Leaving the screen with the field focused ends the panel's editing hold.
    Component.onDestruction: state_.leave()
    onVisibleChanged: if (!visible) state_.leave()

    Flickable {
        id: stepOneScroll
        objectName: "stepOneScroll"
        x: 4
        y: 4
        width: root.width - 8 - 16 - stepTwo.width
        height: root.height - 8
        contentWidth: width
        contentHeight: stepOne.implicitHeight
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

    Column {
        id: stepOne
        objectName: "stepOne"
        width: stepOneScroll.width
        spacing: 7

        GitHubStep { number: 1; title: qsTr("Créez un jeton") }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("Classique, pour tout voir : portées repo, read:org, read:project et notifications. Zarn+ ne fait que lire.")
            font: Fonts.system(10.5)
            color: PanelPalette.white(0.3)
        }
        WidgetActionButton {
            objectName: "classicButton"
            title: qsTr("Jeton classique")
            symbol: "arrow.up.right"
            onClicked: root.module.openLink("classicToken")
        }
        Row {
            objectName: "alternative"
            width: parent.width
            spacing: 4
            Text {
                objectName: "alternativeText"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 4 - alternativeButton.width
                wrapMode: Text.WordWrap
                text: state_.isReplacing
                      ? qsTr("Le jeton actuel reste en service jusqu'à ce que GitHub ait vérifié le nouveau.")
                      : qsTr("À accès précis : un seul propriétaire, en lecture (Contents, Issues, Pull requests, Commit statuses, Events ; Metadata d'office). Sans notifications ni projets personnels.")
                font: Fonts.system(10)
                color: PanelPalette.white(0.3)
            }
            GitHubFooterButton {
                id: alternativeButton
                objectName: state_.isReplacing ? "cancelButton" : "fineGrainedButton"
                anchors.verticalCenter: parent.verticalCenter
                title: state_.isReplacing ? qsTr("Annuler") : qsTr("Créer")
                symbol: state_.isReplacing ? "xmark" : "arrow.up.right"
                onClicked: state_.isReplacing ? state_.cancelReplacement() : root.module.openLink("fineGrainedToken")
            }
        }
    }
    }

    Column {
        id: stepTwo
        objectName: "stepTwo"
        x: root.width - 4 - width
        y: 4
        width: 204
        spacing: 7

        GitHubStep { number: 2; title: qsTr("Collez-le ici") }
        Item {
            id: fieldBox
            objectName: "tokenField"
            width: parent.width
            height: 28
            MotionValue { id: focusLight; target: state_.isFocused ? 1 : 0; curve: Motion.hover }
            ContinuousRect {
                anchors.fill: parent
                radius: 8
                color: PanelPalette.blend(PanelPalette.white(0.05), PanelPalette.white(0.055), focusLight.value)
                borderWidth: 1
                borderColor: PanelPalette.white(0.14 * focusLight.value)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: input.forceActiveFocus()
            }
            Row {
                x: 9
                width: parent.width - 18
                height: parent.height
                spacing: 7
                Symbol {
                    id: key
                    objectName: "keyGlyph"
                    anchors.verticalCenter: parent.verticalCenter
                    name: "key"
                    size: 10
                    color: state_.draft.length > 0 ? PanelPalette.white(0.92) : PanelPalette.white(0.3)
                }
                Item {
                    width: parent.width - key.width - 7
                    height: parent.height
                    Text {
                        anchors.fill: parent
                        verticalAlignment: Text.AlignVCenter
                        visible: input.text.length === 0
                        text: "ghp_… / github_pat_…"
                        font: input.font
                        color: PanelPalette.white(0.3)
                        elide: Text.ElideRight
                    }
                    TextInput {
                        id: input
                        objectName: "tokenInput"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        clip: true
                        echoMode: TextInput.Password
                        font: Fonts.system(12, Font.Normal, Fonts.Monospaced)
                        color: PanelPalette.white(0.92)
                        onTextEdited: state_.draft = text
                        onActiveFocusChanged: state_.isFocused = activeFocus
                        onAccepted: state_.verify()
                    }
                }
            }
        }
        Row {
            objectName: "buttons"
            spacing: 6
            enabled: !state_.isVerifying
            WidgetActionButton {
                objectName: "pasteButton"
                title: qsTr("Coller")
                symbol: "doc.on.clipboard"
                isStrong: state_.draft.length === 0
                actionEnabled: parent.enabled
                onClicked: state_.paste()
            }
            WidgetActionButton {
                objectName: "verifyButton"
                title: state_.isVerifying ? qsTr("Vérification…") : qsTr("Enregistrer")
                symbol: state_.isVerifying ? "hourglass" : "checkmark"
                isStrong: state_.draft.trim().length > 0
                actionEnabled: parent.enabled
                onClicked: state_.verify()
            }
        }
        Text {
            objectName: "statusLine"
            width: parent.width
            wrapMode: Text.WordWrap
            text: state_.statusText
            font: Fonts.system(10.5)
            color: state_.statusIsStrong ? PanelPalette.white(0.92) : PanelPalette.white(0.3)
        }
    }
}
