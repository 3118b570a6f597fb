import QtQuick
import Zarn.Ui
import Zarn.Tools

// The quick note's page: the note in a rounded box, saved as it is typed, with "Copier" and
// "Effacer" while it holds something. While the editor has the focus, the panel stays open.
Item {
    id: root

    implicitWidth: 400
    implicitHeight: 168

    required property ToolsModule module
    readonly property NotesStore store: module.notes
    readonly property bool isFocused: editor.activeFocus
    // The last paste was cut to the note's longest.
    property bool pasteWasCut: false
    // Keys typed at the note's longest were left out; until the note is shorter again.
    property bool typingWasBounded: false

    onIsFocusedChanged: module.setEditing(isFocused)
    Component.onDestruction: if (isFocused) module.setEditing(false)

    Connections {
        target: root.module
        function onNotePasted(cursor, cut) {
            root.pasteWasCut = cut
            root.typingWasBounded = false
            editor.cursorPosition = Math.min(cursor, editor.length)
        }
    }
    Connections {
        target: root.store
        function onTextChanged() {
            if (root.store.isBlank)
                root.pasteWasCut = false
            if (root.store.text.length < root.store.maxLength)
                root.typingWasBounded = false
        }
    }

    MotionValue { id: focusRing; target: root.isFocused ? 1 : 0; curve: Motion.hover }
    MotionValue { id: blankness; target: root.store.isBlank ? 1 : 0; curve: Motion.content }

    Column {
        anchors.fill: parent
        spacing: 8

        Item {
            id: box
            objectName: "editorBox"
            width: parent.width
            height: parent.height - footer.height - parent.spacing

            ContinuousRect {
                anchors.fill: parent
                radius: 12
                color: PanelPalette.surface
            }
            Text {
                objectName: "placeholder"
                x: 14
                y: 12
                width: parent.width - 28
                text: qsTr("Une idée, un numéro, une ligne à ne pas perdre…")
                font: Fonts.system(13)
                color: PanelPalette.tertiaryText
                wrapMode: Text.Wrap
                opacity: blankness.value
                visible: opacity > 0.01
            }
            // The note scrolls when it is taller than the box, following the cursor as it types.
            Flickable {
                id: scroller
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                contentWidth: width
                contentHeight: editor.height
                clip: true
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height
                TextEdit {
                    id: editor
                    objectName: "noteEditor"
                    width: scroller.width
                    height: Math.max(implicitHeight, scroller.height)
                    // A note past the longest the editor takes is shown in part and left as it is.
                    text: root.store.isOversized ? root.store.text.slice(0, root.store.maxLength) : root.store.text
                    readOnly: root.store.isOversized
                    font: Fonts.system(13)
                    color: PanelPalette.primaryText
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    // The longest the note takes: a paste from another application is read up
                    // to a little past it.
                    readonly property int maximumLength: root.store.maxLength
                    onTextChanged: {
                        if (root.store.isOversized || text === root.store.text)
                            return
                        // Typed past the note's longest: what came in past it, just before the
                        // cursor, is left out and the footer says so; what was there stays, and the
                        // note stays editable.
                        if (length > maximumLength) {
                            root.typingWasBounded = true
                            root.pasteWasCut = false
                            // Not while the editor is still telling of its change.
                            Qt.callLater(trimToLongest)
                            return
                        }
                        root.store.text = text
                    }
                    function trimToLongest() {
                        const over = length - maximumLength
                        if (over <= 0)
                            return
                        let from = cursorPosition - over
                        if (from < 0) {
                            remove(maximumLength, length)
                            return
                        }
                        // A character is never cut in two.
                        if (from > 0 && text.charCodeAt(from - 1) >= 0xD800 && text.charCodeAt(from - 1) < 0xDC00)
                            --from
                        remove(from, cursorPosition)
                    }
                    // A paste goes through the module, which cuts it to the note's longest before
                    // the editor lays it out.
                    Keys.onPressed: event => {
                        if (event.matches(StandardKey.Paste) && !readOnly) {
                            event.accepted = true
                            root.module.pasteIntoNote(selectionStart, selectionEnd)
                        }
                    }
                    // Another application's text, read off the main thread.
                    function pasteText(pasted, tooLong) {
                        root.module.insertIntoNote(selectionStart, selectionEnd, pasted, tooLong)
                    }
                    onCursorRectangleChanged: {
                        if (cursorRectangle.y < scroller.contentY)
                            scroller.contentY = cursorRectangle.y
                        else if (cursorRectangle.y + cursorRectangle.height > scroller.contentY + scroller.height)
                            scroller.contentY = cursorRectangle.y + cursorRectangle.height - scroller.height
                    }
                }
            }
            ContinuousRect {
                anchors.fill: parent
                radius: 12
                color: "transparent"
                borderWidth: 1
                borderColor: PanelPalette.outline
                opacity: focusRing.value
            }
            TapHandler { onTapped: editor.forceActiveFocus() }
        }

        Row {
            id: footer
            objectName: "noteFooter"
            width: parent.width
            height: 26
            spacing: 8
            Text {
                objectName: "noteStatus"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (buttons.visible ? buttons.width + parent.spacing : 0)
                // A note the account's sync leaves out says so first: it lives on this computer alone.
                text: root.store.isLocalOnly
                      ? (root.store.isOversized ? qsTr("Note trop longue : son début seul, non synchronisée")
                                                : qsTr("Note trop longue pour être synchronisée"))
                      : root.store.isOversized
                        ? qsTr("Note trop longue : son début seul, en lecture seule")
                        : root.pasteWasCut
                          ? qsTr("Collage coupé à %L1 caractères").arg(root.store.maxLength)
                          : root.typingWasBounded
                            ? qsTr("Note pleine : %L1 caractères au plus").arg(root.store.maxLength)
                            : qsTr("Enregistré au fil de la frappe")
                font: Fonts.system(10.5)
                color: root.store.isLocalOnly || root.store.isOversized || root.pasteWasCut || root.typingWasBounded
                       ? PanelPalette.secondaryText : PanelPalette.tertiaryText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Row {
                id: buttons
                objectName: "noteButtons"
                spacing: 8
                visible: !root.store.isBlank
                opacity: 1 - blankness.value
                ZarnTextButton {
                    objectName: "copyNote"
                    width: 100
                    title: qsTr("Copier")
                    symbolName: "doc.on.doc"
                    onClicked: root.module.copyNote()
                }
                ZarnTextButton {
                    objectName: "clearNote"
                    width: 100
                    title: qsTr("Effacer")
                    symbolName: "trash"
                    onClicked: root.module.clearNote()
                }
            }
        }
    }
}
