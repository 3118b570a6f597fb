import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Todo

// One task of the page: the display line (check box, title and note, due tag, star, delete glyph)
// or, while the page edits it, the editor (title and note fields and the quick due chips). A click
// on the title edits, a click elsewhere selects; a press anywhere but on the controls may also begin
// a drag (the page follows the row's presses), and a press that moved that far is no click. Every
// action goes to the page.
Item {
    id: root

    required property TodoPageController page
    required property string taskId
    required property string title
    required property string note
    required property bool isImportant
    required property bool isCompleted
    required property bool isChecked
    // The date the page is drawn for.
    property date now: new Date()

    readonly property bool isSelected: page.selectedID === taskId
    readonly property bool isEditing: page.editingID === taskId
    readonly property bool hovered: hover.hovered
    readonly property bool isActive: hovered || isSelected || isEditing
    required property string due
    readonly property var tag: { due; return page.dueTag(taskId, now) }
    readonly property bool hasDue: tag.text.length > 0
    // The row's own mouse area: the page's drag reads its presses.
    readonly property alias rowArea: rowArea

    implicitHeight: isEditing ? editor.implicitHeight + 14 : (note.length > 0 ? 43 : 30)
    height: implicitHeight

    HoverHandler { id: hover }
    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }
    MotionValue { id: chosen; target: root.isSelected ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: fill
        objectName: "rowFill"
        anchors.fill: parent
        radius: 9
        color: root.isSelected || root.isEditing ? PanelPalette.surfaceRaised : PanelPalette.faded(PanelPalette.surface, light.value)
        borderColor: PanelPalette.faded(PanelPalette.outline, chosen.value)
        borderWidth: 1
    }
    // Every press outside the controls, the title's included, so that the whole row drags. A click
    // on the title edits the task; anywhere else it selects the row, unless the row is edited.
    MouseArea {
        id: rowArea
        objectName: "rowArea"
        anchors.fill: parent
        // Where the press began, in the window: the row itself follows a drag.
        property point pressedAt
        property bool moved: false
        onPressed: mouse => {
            pressedAt = mapToItem(null, mouse.x, mouse.y)
            moved = false
        }
        onPositionChanged: mouse => {
            const at = mapToItem(null, mouse.x, mouse.y)
            if (Math.abs(at.x - pressedAt.x) >= 4 || Math.abs(at.y - pressedAt.y) >= 4)
                moved = true
        }
        onClicked: mouse => {
            // A press that moved as far as a drag begins was a drag: the dropped row stays unselected.
            if (moved || root.isEditing)
                return
            const onTitle = titleArea.mapFromItem(rowArea, mouse.x, mouse.y)
            if (titleArea.contains(onTitle))
                root.page.beginEditing(root.taskId)
            else
                root.page.selectTask(root.taskId)
        }
    }

    component Check: TodoCheckbox {
        size: 16
        isChecked: root.isChecked
        isSettled: root.isCompleted
        label: root.isChecked ? qsTr("Marquer comme à faire") : qsTr("Marquer comme faite")
        onToggled: root.page.toggleTask(root.taskId)
    }
    component Delete: RowGlyph {
        symbol: "trash"
        help: qsTr("Supprimer la tâche")
        onClicked: root.page.deleteTask(root.taskId)
    }

    // The display line.
    Item {
        id: display
        visible: !root.isEditing
        x: 8
        y: 7
        width: root.width - 16
        height: root.height - 14

        Check { id: check; objectName: "rowCheck" }
        Column {
            x: check.width + 8
            width: trailing.x - 4 - x
            Text {
                id: titleText
                objectName: "rowTitle"
                width: Math.min(implicitWidth, parent.width)
                height: 16
                verticalAlignment: Text.AlignVCenter
                text: root.title
                font: Fonts.system(12.5, root.isImportant ? Font.DemiBold : Font.Medium, Fonts.Rounded)
                color: root.isChecked ? PanelPalette.secondaryText : PanelPalette.primaryText
                elide: Text.ElideRight
                maximumLineCount: 1
                TodoStrike { anchors.fill: parent; isOn: root.isChecked }
                // Where a click edits; the row's own area takes the press.
                Item {
                    id: titleArea
                    objectName: "titleArea"
                    anchors.fill: parent
                }
            }
            Text {
                objectName: "rowNote"
                visible: root.note.length > 0
                width: parent.width
                height: 13
                text: root.note
                font: Fonts.system(10.5)
                color: PanelPalette.tertiaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Row {
            id: trailing
            x: display.width - width
            y: 0
            height: 16
            spacing: 2
            TodoDueTagView {
                objectName: "rowDue"
                visible: root.hasDue && !root.isCompleted
                anchors.verticalCenter: parent.verticalCenter
                tag: root.tag
                fontSize: 10
                rightPadding: 4
            }
            TodoStarButton {
                objectName: "rowStar"
                anchors.verticalCenter: parent.verticalCenter
                isOn: root.isImportant
                isRowHovered: root.isActive
                onClicked: root.page.toggleStar(root.taskId)
            }
            Delete {
                objectName: "rowDelete"
                anchors.verticalCenter: parent.verticalCenter
                opacity: root.isActive ? 1 : 0
                takesPresses: root.isActive
            }
        }
    }

    // The editor.
    Loader {
        id: editorLoader
        active: root.isEditing
        x: 8
        y: 7
        width: root.width - 16
        sourceComponent: editorComponent
    }
    readonly property Item editor: editorLoader.item ?? placeholder
    Item { id: placeholder; implicitHeight: 0 }

    Component {
        id: editorComponent
        Column {
            id: column
            spacing: 5
            Item {
                width: column.width
                height: 16
                Check { objectName: "editorCheck"; anchors.verticalCenter: parent.verticalCenter }
                TodoTextField {
                    objectName: "titleField"
                    x: 24
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24 - 4 - 22 - 2 - 22
                    page: root.page
                    field: TodoFocusKind.Title
                    fieldID: root.taskId
                    placeholder: qsTr("Titre de la tâche")
                    text: root.page.titleDraft
                    font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
                    color: PanelPalette.primaryText
                    onEdited: text => root.page.titleDraft = text
                    onSubmitted: root.page.commitEditingThenBlur()
                    onAppeared: root.page.focusLater(TodoFocusKind.Title, root.taskId)
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    TodoStarButton {
                        objectName: "editorStar"
                        isOn: root.isImportant
                        isAlwaysVisible: true
                        onClicked: root.page.toggleStar(root.taskId)
                    }
                    Delete { objectName: "editorDelete" }
                }
            }
            TodoTextField {
                objectName: "noteField"
                x: 24
                width: column.width - 24
                height: 16
                page: root.page
                field: TodoFocusKind.Note
                fieldID: root.taskId
                placeholder: qsTr("Ajouter une note…")
                text: root.page.noteDraft
                font: Fonts.system(11)
                color: PanelPalette.secondaryText
                onEdited: text => root.page.noteDraft = text
                onSubmitted: root.page.commitEditingThenBlur()
            }
            // The quick due choices on one line when they fit, else on two. The measuring uses the
            // chips' own widths.
            Item {
                id: choices
                objectName: "dueChoices"
                x: 24
                width: column.width - 24
                readonly property var kinds: ["today", "tomorrow", "nextWeek", "none"]
                readonly property bool custom: root.page.showsCustomDueTag(root.taskId, root.now)
                readonly property real oneLine: {
                    let total = custom ? customTag.implicitWidth + 2 + 4 : 0
                    for (let i = 0; i < chips.count; ++i)
                        total += chips.itemAt(i) ? chips.itemAt(i).implicitWidth : 0
                    return total + 4 * (chips.count - 1)
                }
                readonly property bool wraps: oneLine > width
                height: wraps ? 44 : 20

                Flow {
                    id: flow
                    width: choices.wraps ? Math.max(1, choices.width) : choices.width + 1000
                    spacing: 4
                    TodoDueTagView {
                        id: customTag
                        objectName: "customDue"
                        visible: choices.custom
                        height: 20
                        tag: root.tag
                        fontSize: 10
                        rightPadding: 2
                    }
                    Repeater {
                        id: chips
                        model: choices.kinds
                        delegate: TodoChip {
                            required property string modelData
                            required property int index
                            objectName: "chip-" + modelData
                            title: root.page.dueChoiceTitle(modelData)
                            isOn: { root.tag; return root.page.isDueChoiceOn(root.taskId, modelData, root.now) }
                            onClicked: root.page.setDueChoice(root.taskId, modelData)
                        }
                    }
                }
                // On two lines the first holds the custom tag, today and tomorrow.
                states: State {
                    when: choices.wraps
                    PropertyChanges { target: flow; width: (choices.custom ? customTag.implicitWidth + 4 : 0) + (chips.itemAt(0) ? chips.itemAt(0).implicitWidth : 0) + 4 + (chips.itemAt(1) ? chips.itemAt(1).implicitWidth : 0) + 1 }
                }
            }
        }
    }
}
