import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.FaceLock

// The name field and "Terminé" under a newly enrolled profile. The field takes the keyboard only
// when clicked; Escape gives the keyboard back and keeps the name. The name goes to the controller
// once: on Return, "Terminé", or the panel hiding after the user touched the field.
Item {
    id: root

    // Receives the name through finishEnrollment(name).
    property QtObject controller: null
    // The newly enrolled profile (its `name` is the field's first text).
    property var profile: null
    // A counter owned by the host: each change asks the field to give up the keyboard.
    property int leaveRequest: 0
    // The panel's editing link: called with (editing, untilPointerLeaves); none outside a panel.
    property var panelEditing: null
    // Whether the panel is shown.
    property bool isRevealed: root.PanelScope.isRevealed
    // The name being edited.
    property string name: profile ? profile.name : ""
    property bool isFinished: false
    property bool isTouched: false
    property bool holdsKeyboard: false
    readonly property bool isFocused: input.activeFocus

    implicitHeight: 24
    implicitWidth: 260

    function callEditing(editing, untilPointerLeaves) {
        if (typeof root.panelEditing === "function")
            root.panelEditing(editing, untilPointerLeaves)
    }

    function takeKeyboard() {
        root.isTouched = true
        root.holdsKeyboard = true
        root.callEditing(true, true)
        input.forceActiveFocus()
    }

    // Gives back only a hold that this row has.
    function releaseKeyboard() {
        if (!root.holdsKeyboard)
            return
        root.holdsKeyboard = false
        root.callEditing(false, false)
    }

    function finish() {
        if (root.isFinished)
            return
        root.isFinished = true
        root.releaseKeyboard()
        if (root.controller)
            root.controller.finishEnrollment(root.name)
    }

    // The field and `name` follow each other; the field cuts what it is given.
    onNameChanged: if (input.text !== root.name) input.text = root.name
    Component.onCompleted: input.text = root.name
    onLeaveRequestChanged: input.focus = false
    onIsRevealedChanged: {
        if (root.isRevealed)
            return
        if (root.isTouched)
            root.finish()
        else
            root.releaseKeyboard()
    }
    Component.onDestruction: root.releaseKeyboard()

    Row {
        anchors.fill: parent
        spacing: 6

        FaceNameFieldChrome {
            id: field
            objectName: "namingField"
            width: parent.width - done.width - parent.spacing
            height: 24
            isFocused: input.activeFocus

            TextInput {
                id: input
                objectName: "namingInput"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                font: Fonts.system(12)
                color: PanelPalette.white(0.92)
                selectionColor: PanelPalette.white(0.3)
                selectedTextColor: PanelPalette.white(0.92)
                clip: true
                selectByMouse: true

                onTextChanged: {
                    const clamped = FaceProfileText.clampedName(text)
                    if (clamped !== text) {
                        text = clamped
                        cursorPosition = clamped.length
                    }
                    root.name = text
                }
                onTextEdited: root.isTouched = true
                onActiveFocusChanged: {
                    if (activeFocus) {
                        root.holdsKeyboard = true
                        root.callEditing(true, true)
                    } else {
                        root.releaseKeyboard()
                    }
                }
                Keys.onReturnPressed: (event) => { event.accepted = true; root.finish() }
                Keys.onEnterPressed: (event) => { event.accepted = true; root.finish() }
                Keys.onEscapePressed: (event) => { event.accepted = true; input.focus = false }
            }
            Text {
                objectName: "namingPlaceholder"
                anchors.verticalCenter: parent.verticalCenter
                visible: input.text.length === 0
                text: qsTr("Nom du profil")
                font: input.font
                color: PanelPalette.white(0.3)
            }
            // A click takes the keyboard; the press goes on to the field, which places the cursor.
            MouseArea {
                anchors.fill: parent
                anchors.leftMargin: -7
                anchors.rightMargin: -7
                cursorShape: Qt.IBeamCursor
                onPressed: (mouse) => {
                    root.takeKeyboard()
                    mouse.accepted = false
                }
            }
        }
        FaceLockButton {
            id: done
            objectName: "namingDone"
            anchors.verticalCenter: parent.verticalCenter
            title: qsTr("Terminé")
            symbol: "checkmark"
            isProminent: true
            onClicked: root.finish()
        }
    }
}
