import QtQuick
import Zarn.Ui
import Zarn.Notes

// The one-line field at the top of the Notes page: Return creates a note titled with the trimmed
// text and empties the field; a blank draft stays where it is. A click anywhere on it focuses the
// field, and every change of that focus is told to the panel, which stays open meanwhile. A note
// that could not be created gives its text back while the field is still empty.
Item {
    id: root

    required property AppleNotesModule module
    property alias draft: input.text
    readonly property bool isFocused: input.activeFocus
    readonly property bool isHovered: hover.hovered
    readonly property alias input: input

    implicitHeight: 36
    height: 36

    onIsFocusedChanged: module.setEditing(isFocused)
    Component.onDestruction: if (isFocused) module.setEditing(false)

    function submit() {
        const text = input.text
        if (text.trim().length === 0)
            return
        input.text = ""
        root.module.submit(text)
    }

    MotionValue { id: light; target: root.isHovered ? 1 : 0; curve: Motion.hover }
    MotionValue { id: outlined; target: root.isFocused ? 1 : 0; curve: Motion.hover }
    MotionValue { id: filled; target: input.text.length > 0 ? 1 : 0; curve: Motion.content }

    ContinuousRect {
        objectName: "composerFill"
        anchors.fill: parent
        radius: 10
        color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
    }
    ContinuousRect {
        objectName: "composerOutline"
        anchors.fill: parent
        radius: 10
        color: "transparent"
        borderColor: PanelPalette.outline
        borderWidth: 1
        opacity: outlined.value
    }
    HoverHandler { id: hover }
    // The whole rounded surface takes the focus.
    TapHandler { onTapped: input.forceActiveFocus() }

    Symbol {
        id: pencil
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "square.and.pencil"
        size: 13
        color: PanelPalette.secondaryText
    }
    Text {
        objectName: "placeholder"
        anchors.fill: input
        text: qsTr("Nouvelle note…")
        font: input.font
        color: PanelPalette.tertiaryText
        visible: input.text.length === 0
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    TextInput {
        id: input
        objectName: "noteDraft"
        anchors.left: pencil.right
        anchors.leftMargin: 10
        anchors.right: returnSymbol.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        font: Fonts.system(13)
        color: PanelPalette.primaryText
        clip: true
        selectByMouse: true
        selectionColor: PanelPalette.outline
        onAccepted: root.submit()
    }
    Symbol {
        id: returnSymbol
        objectName: "returnSymbol"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "return"
        size: 10
        color: PanelPalette.tertiaryText
        opacity: filled.value
    }
    Connections {
        target: root.module
        function onCreateFailed(text) {
            if (input.text.length === 0)
                input.text = text
        }
    }
}
