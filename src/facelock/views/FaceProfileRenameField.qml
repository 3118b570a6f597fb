import QtQuick
import Zarn.Ui
import Zarn.FaceLock

// The field that takes the place of a profile's name while it is renamed. It takes the keyboard as
// soon as it is shown and ends once, on the first of Return, focus loss, Escape or its removal:
// Escape cancels, the others commit the text as typed (the page judges it).
Item {
    id: root

    // The name before the edit.
    property string initial
    // The panel's editing link: called with (editing, untilPointerLeaves); none outside a panel.
    property var panelEditing: null
    // The text being edited, cut to 32 user-perceived characters.
    property string text
    // The edit has been committed or dropped; it stays so for as long as the field exists.
    property bool isDone: false
    readonly property bool isFocused: input.activeFocus

    signal commit(string text)
    signal cancel()

    implicitHeight: 18
    implicitWidth: 120

    function callEditing(editing, untilPointerLeaves) {
        if (typeof root.panelEditing === "function")
            root.panelEditing(editing, untilPointerLeaves)
    }

    // The guard is set before anyone is called: the call may remove the field, and neither its
    // removal nor the focus change that comes with it may end the edit again.
    function finish(committing) {
        if (root.isDone)
            return
        root.isDone = true
        root.callEditing(false, false)
        if (committing)
            root.commit(root.text)
        else
            root.cancel()
    }

    FaceNameFieldChrome {
        anchors.fill: parent
        isFocused: input.activeFocus

        TextInput {
            id: input
            objectName: "renameInput"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            font: Fonts.system(11.5, Font.DemiBold)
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
                root.text = text
            }
            onActiveFocusChanged: {
                if (activeFocus)
                    root.callEditing(true, true)
                else
                    root.finish(true)
            }
            Keys.onReturnPressed: (event) => { event.accepted = true; root.finish(true) }
            Keys.onEnterPressed: (event) => { event.accepted = true; root.finish(true) }
            Keys.onEscapePressed: (event) => { event.accepted = true; root.finish(false) }
        }
        Text {
            objectName: "renamePlaceholder"
            anchors.verticalCenter: parent.verticalCenter
            visible: input.text.length === 0
            text: qsTr("Nom du profil")
            font: input.font
            color: PanelPalette.white(0.3)
        }
    }

    Component.onCompleted: {
        input.text = root.initial
        input.cursorPosition = input.text.length
        input.forceActiveFocus()
    }
    Component.onDestruction: root.finish(true)
}
