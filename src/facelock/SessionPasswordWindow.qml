import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window

// The session password, asked in a small window of our own: why it is asked, whose password,
// the field, how the last try went, "Annuler" and "Valider". Return or "Valider" gives the password,
// Escape or "Annuler" cancels; the field is emptied as soon as its text has been handed over. The
// window stays while the password is checked, and after a wrong one, for another try.
Window {
    id: root

    required property string reason
    required property string userName
    // The application's font; the window has an engine of its own.
    property string fontFamily: ""
    // The password given is being checked: the field waits.
    property bool checking: false
    // How the last try went ("Mot de passe incorrect. Réessayez."), or that it is being checked.
    property string status: ""

    signal submitted(string password)
    signal cancelled()

    width: 340
    // As tall as what it shows, with the same margin under the buttons as over the reason: a fixed
    // height left an empty band under them.
    height: Math.ceil(content.implicitHeight) + 2 * content.anchors.margins
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    modality: Qt.ApplicationModal
    title: "Zarn+"
    color: Qt.rgba(0.08, 0.08, 0.08, 1)

    onCheckingChanged: if (!checking) field.forceActiveFocus()

    function give() {
        if (root.checking)
            return
        const text = field.text
        field.text = ""
        root.submitted(text)
    }
    function cancel() {
        field.text = ""
        root.cancelled()
    }

    Column {
        id: content
        objectName: "passwordContent"
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10

        Text {
            objectName: "passwordReason"
            width: parent.width
            // The reason reads as what the application asks to do.
            text: qsTr("Zarn+ veut %1.").arg(root.reason)
            color: Qt.rgba(0.96, 0.94, 0.90, 1)
            font.family: root.fontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "passwordUser"
            width: parent.width
            text: root.userName
            color: Qt.rgba(1, 1, 1, 0.45)
            font.family: root.fontFamily
            font.pixelSize: 12
            elide: Text.ElideRight
        }
        TextField {
            id: field
            objectName: "passwordField"
            width: parent.width
            echoMode: TextInput.Password
            focus: true
            enabled: !root.checking
            color: Qt.rgba(1, 1, 1, 0.92)
            font.family: root.fontFamily
            font.pixelSize: 13
            background: Rectangle {
                radius: 6
                color: Qt.rgba(1, 1, 1, 0.1)
            }
            Keys.onReturnPressed: root.give()
            Keys.onEnterPressed: root.give()
            Keys.onEscapePressed: root.cancel()
        }
        Text {
            objectName: "passwordStatus"
            width: parent.width
            height: 15
            text: root.status
            color: root.checking ? Qt.rgba(1, 1, 1, 0.45) : Qt.rgba(1, 0.55, 0.5, 1)
            font.family: root.fontFamily
            font.pixelSize: 12
            elide: Text.ElideRight
        }
        Row {
            anchors.right: parent.right
            height: 30
            spacing: 8
            Button {
                id: cancelButton
                objectName: "passwordCancel"
                text: qsTr("Annuler")
                onClicked: root.cancel()
                contentItem: Text {
                    text: cancelButton.text
                    color: Qt.rgba(1, 1, 1, 0.92)
                    font.family: root.fontFamily
                    font.pixelSize: 13
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitWidth: 96
                    implicitHeight: 30
                    radius: 15
                    color: Qt.rgba(1, 1, 1, cancelButton.hovered || cancelButton.down ? 0.1 : 0.055)
                }
            }
            Button {
                id: submitButton
                objectName: "passwordSubmit"
                text: qsTr("Valider")
                enabled: !root.checking
                onClicked: root.give()
                contentItem: Text {
                    text: submitButton.text
                    // Near-black on the warm white of lit buttons.
                    color: Qt.rgba(0.08, 0.08, 0.08, submitButton.enabled ? 1 : 0.45)
                    font.family: root.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitWidth: 96
                    implicitHeight: 30
                    radius: 15
                    color: Qt.rgba(0.96, 0.94, 0.90, submitButton.down ? 0.8 : 1)
                }
            }
        }
    }

    Component.onCompleted: field.forceActiveFocus()
}
