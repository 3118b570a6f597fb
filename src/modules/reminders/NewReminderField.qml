import QtQuick
import Zarn.Ui
import Zarn.Reminders

// The one-line field at the top of the page: Return adds its text, trimmed, to the default list and
// empties the field once the reminder is saved; the keyboard stays, for the next one. A draft of
// blanks only stays where it is. While the field has the focus the panel stays open.
Item {
    id: root

    required property RemindersModule module
    readonly property alias draft: input.text
    readonly property bool isFocused: input.activeFocus
    readonly property alias input: input

    implicitHeight: 32
    height: 32

    onIsFocusedChanged: module.setEditing(isFocused)
    Component.onDestruction: if (isFocused) module.setEditing(false)

    MotionValue { id: light; target: root.isFocused ? 1 : 0; curve: Motion.hover }
    MotionValue { id: filled; target: input.text.length > 0 ? 1 : 0; curve: Motion.content }

    ContinuousRect {
        id: background
        objectName: "fieldBackground"
        anchors.fill: parent
        radius: 9
        color: PanelPalette.blend(PanelPalette.white(0.05), PanelPalette.surface, light.value)
        borderColor: PanelPalette.faded(PanelPalette.outline, light.value)
        borderWidth: 1
    }
    // The whole rounded surface takes the focus.
    TapHandler { onTapped: input.forceActiveFocus() }

    Symbol {
        id: plus
        objectName: "plusSymbol"
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "plus"
        size: 11
        color: PanelPalette.blend(PanelPalette.tertiaryText, PanelPalette.primaryText, filled.value)
    }
    Text {
        objectName: "placeholder"
        anchors.fill: input
        text: qsTr("Nouveau rappel…")
        font: input.font
        color: PanelPalette.tertiaryText
        visible: input.text.length === 0
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    TextInput {
        id: input
        objectName: "reminderDraft"
        anchors.left: plus.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        font: Fonts.system(13)
        color: PanelPalette.primaryText
        clip: true
        selectByMouse: true
        selectionColor: PanelPalette.outline
        onAccepted: root.module.submit(text)
    }
    Connections {
        target: root.module
        // Typed text is kept until it is saved, and what was typed meanwhile stays.
        function onAdded(submitted, saved) {
            if (saved && input.text === submitted)
                input.text = ""
        }
    }
}
