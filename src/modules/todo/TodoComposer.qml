import QtQuick
import Zarn.Ui
import Zarn.Todo

// The new-task field at the top of the task column: each non-empty line of a submitted text
// becomes a task, and the field empties and keeps the keyboard. A refused text stays.
Item {
    id: root

    required property TodoPageController page
    readonly property alias field: field
    readonly property bool isFocused: field.isFocused

    implicitHeight: 28
    height: 28

    MotionValue { id: light; target: root.isFocused ? 1 : 0; curve: Motion.hover }
    MotionValue { id: filled; target: field.text.length > 0 ? 1 : 0; curve: Motion.content }

    ContinuousRect {
        id: fill
        anchors.fill: parent
        radius: 9
        color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
        borderColor: PanelPalette.faded(PanelPalette.outline, light.value)
        borderWidth: 1
    }
    MouseArea {
        anchors.fill: parent
        onClicked: field.input.forceActiveFocus()
    }
    Symbol {
        id: plus
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "plus"
        size: 11
        color: PanelPalette.blend(PanelPalette.tertiaryText, PanelPalette.primaryText, filled.value)
    }
    TodoTextField {
        id: field
        objectName: "composerField"
        anchors.left: plus.right
        anchors.leftMargin: 8
        anchors.right: cutNotice.visible ? cutNotice.left : parent.right
        anchors.rightMargin: cutNotice.visible ? 8 : 10
        anchors.verticalCenter: parent.verticalCenter
        page: root.page
        field: TodoFocusKind.Composer
        placeholder: qsTr("Ajouter une tâche…")
        font: Fonts.system(12.5)
        color: PanelPalette.primaryText
        onSubmitted: if (root.page.submitComposer(text)) text = ""
    }
    // A paste too long for the field keeps its first whole lines, and says how many.
    Text {
        id: cutNotice
        objectName: "cutPasteNotice"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: field.cutPasteLines >= 0
        text: visible ? qsTr("Collage trop long : %L1 lignes gardées").arg(field.cutPasteLines) : ""
        font: Fonts.system(10.5)
        color: PanelPalette.secondaryText
    }
}
