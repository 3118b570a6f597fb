import QtQuick
import Zarn.Ui
import Zarn.Todo

// A plain single-line field that follows the page's focus: it takes the keyboard when the page's
// focus names it and tells the page when it gains or loses it. Return submits; Escape drops the
// focus for the whole page and goes no further.
Item {
    id: root

    // The page's controller, the one source of the focus.
    required property TodoPageController page
    // The focus target this field stands for, with its task or list identifier text.
    property int field: TodoFocusKind.Composer
    property string fieldID: ""
    property string placeholder
    property alias text: input.text
    property alias font: input.font
    property alias color: input.color
    readonly property bool isFocused: page.focusKind === field && (fieldID === "" || page.focusID === fieldID)
    readonly property alias input: input

    signal submitted()
    // The user changed the text (typing, pasting, deleting).
    signal edited(string text)
    signal appeared()

    implicitWidth: Math.max(input.implicitWidth, hint.implicitWidth)
    implicitHeight: input.implicitHeight

    Component.onCompleted: {
        if (isFocused)
            input.forceActiveFocus()
        appeared()
    }
    onIsFocusedChanged: {
        if (isFocused && !input.activeFocus)
            input.forceActiveFocus()
        else if (!isFocused && input.activeFocus)
            input.focus = false
    }

    Text {
        id: hint
        objectName: "placeholder"
        anchors.fill: input
        text: root.placeholder
        font: input.font
        color: PanelPalette.tertiaryText
        visible: input.text.length === 0
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    TextInput {
        id: input
        objectName: "fieldInput"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        selectByMouse: true
        selectionColor: PanelPalette.outline
        onActiveFocusChanged: {
            if (activeFocus)
                root.page.fieldFocused(root.field, root.fieldID)
            else
                root.page.fieldUnfocused(root.field, root.fieldID)
        }
        onAccepted: root.submitted()
        onTextEdited: root.edited(text)
        Keys.onEscapePressed: event => {
            root.page.clearFocus()
            event.accepted = true
        }
    }
}
