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
    // The most UTF-16 units the field holds: far more than any list pasted at once (Qt's default,
    // 32,767, cut a paste of 3,000 lines silently, its last line in the middle).
    property alias maximumLength: input.maximumLength
    // How many non-empty whole lines the last paste kept when it did not fit; -1 when it fitted or
    // the text was edited since. The line it was cut in goes too, so that no task is made of half a
    // line.
    readonly property int cutPasteLines: input.cutPasteLines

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
        maximumLength: 1000000
        // Qt cuts a paste at the maximum length without a word.
        property int cutPasteLines: -1
        onAccepted: root.submitted()
        onTextChanged: cutPasteLines = -1
        onTextEdited: root.edited(text)
        Keys.onPressed: event => {
            if (!event.matches(StandardKey.Paste) || readOnly)
                return
            event.accepted = true
            const start = selectionStart
            paste()
            keepWholeLines(start, false)
        }
        // A paste of another application's text, read off the main thread: put over the selection,
        // then cut as any paste is. `tooLong`: the text was cut before it came, or is not there.
        function pasteText(pasted, tooLong) {
            const start = selectionStart
            remove(selectionStart, selectionEnd)
            const piece = pasted.slice(0, Math.max(0, maximumLength - length))
            insert(start, piece)
            cursorPosition = start + piece.length
            if (!keepWholeLines(start, tooLong || piece.length < pasted.length))
                root.edited(text)
        }
        // A paste from `start` to the cursor that did not fit keeps its whole lines alone, and says
        // how many; true when it was cut.
        function keepWholeLines(start, tooLong) {
            if (!tooLong && length < maximumLength)
                return false
            const taken = text.slice(start, cursorPosition)
            const lastBreak = taken.lastIndexOf("\n")
            const kept = lastBreak < 0 ? [] : taken.slice(0, lastBreak).split("\n")
            remove(start + Math.max(lastBreak, 0), cursorPosition)
            root.edited(text)
            cutPasteLines = kept.filter(line => line.trim().length > 0).length
            return true
        }
        Keys.onEscapePressed: event => {
            root.page.clearFocus()
            event.accepted = true
        }
    }
}
