import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window

// The session password, asked in a small window of our own: why it is asked, whose password,
// the field, and "Annuler". Return gives the password, Escape or "Annuler" cancels; the field is
// emptied as soon as its text has been handed over.
Window {
    id: root

    required property string reason
    required property string userName

    signal submitted(string password)
    signal cancelled()

    width: 340
    height: 196
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    modality: Qt.ApplicationModal
    title: "Zarn+"
    color: Qt.rgba(0.08, 0.08, 0.08, 1)

    function give() {
        const text = field.text
        field.text = ""
        root.submitted(text)
    }
    function cancel() {
        field.text = ""
        root.cancelled()
    }

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10

        Text {
            objectName: "passwordReason"
            width: parent.width
            text: root.reason
            color: Qt.rgba(0.96, 0.94, 0.90, 1)
            font.pixelSize: 15
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "passwordUser"
            width: parent.width
            text: root.userName
            color: Qt.rgba(1, 1, 1, 0.45)
            font.pixelSize: 12
            elide: Text.ElideRight
        }
        TextField {
            id: field
            objectName: "passwordField"
            width: parent.width
            echoMode: TextInput.Password
            focus: true
            color: Qt.rgba(1, 1, 1, 0.92)
            background: Rectangle {
                radius: 6
                color: Qt.rgba(1, 1, 1, 0.1)
            }
            Keys.onReturnPressed: root.give()
            Keys.onEnterPressed: root.give()
            Keys.onEscapePressed: root.cancel()
        }
        Item {
            width: parent.width
            height: 30
            Button {
                id: cancelButton
                objectName: "passwordCancel"
                anchors.right: parent.right
                text: qsTr("Annuler")
                onClicked: root.cancel()
                contentItem: Text {
                    text: cancelButton.text
                    color: Qt.rgba(1, 1, 1, 0.92)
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
        }
    }

    Component.onCompleted: field.forceActiveFocus()
}
