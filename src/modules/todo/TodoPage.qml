import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Panel
import Zarn.Todo

// The to-do page: the lists sidebar (116 points at every panel edge) and the task column of the
// selected list with its composer, lines and undo toast; over them the list menu and the delete
// confirmation. Its state and every action live in the page controller; the view only draws.
Item {
    id: root

    required property TodoModule module
    readonly property TodoPageController page: module.makePage(root)
    // The options button of the list whose menu is open; the list row sets it.
    property Item menuAnchor: null
    readonly property bool revealed: PanelScope.isRevealed

    implicitWidth: 520
    implicitHeight: 320

    // Whether the sidebar's first rows are drawn: rows made after that are lists added.
    property bool listsSettled: false
    Component.onCompleted: Qt.callLater(() => listsSettled = true)

    onRevealedChanged: page.revealChanged(revealed)
    // A task typed into the composer but not added stays there when the view goes while the panel
    // is hidden and comes back with it.
    function keptState() { return { composer: composer.field.text } }
    function restoreState(state) { composer.field.text = state.composer }
    Component.onDestruction: page.disappeared()
    Binding { target: root.page; property: "usesTranslation"; value: Motion.usesTranslation }

    PanelClock {
        id: clock
        step: PanelClockStep.Day
        animatesTick: true
        tolerance: 1
        isRevealed: root.revealed
    }

    // The keys of the rows: a focusable point that holds the "rows" focus.
    Item {
        id: keyCatcher
        objectName: "keyCatcher"
        width: 1
        height: 1
        readonly property bool wanted: root.page.focusKind === TodoFocusKind.Rows
        Accessible.ignored: true
        onWantedChanged: {
            if (wanted && !activeFocus)
                forceActiveFocus()
            else if (!wanted && activeFocus)
                focus = false
        }
        onActiveFocusChanged: {
            if (activeFocus)
                root.page.fieldFocused(TodoFocusKind.Rows, "")
            else
                root.page.fieldUnfocused(TodoFocusKind.Rows, "")
        }
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Z)
                event.accepted = root.page.handleUndoKey(event.key, event.modifiers)
            else
                event.accepted = root.page.handleKey(event.key, event.text)
        }
    }

    // The sidebar.
    Column {
        id: sidebar
        objectName: "sidebar"
        width: 116
        height: root.height
        spacing: 4

        WidgetSectionTitle {
            leftPadding: 8
            height: 16
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Listes")
        }
        FadingBottom {
            width: parent.width
            height: parent.height - 20
            fadeHeight: 10
            TodoScroll {
                anchors.fill: parent
                Column {
                    width: sidebar.width
                    spacing: 1
                    Repeater {
                        model: root.module.lists
                        delegate: TodoListRow {
                            id: listRow
                            objectName: "listRow"
                            width: sidebar.width
                            page: root.page
                            onIsMenuOpenChanged: root.placeMenu(listRow)
                            Component.onCompleted: {
                                root.placeMenu(listRow)
                                // A list added (or brought back by undo) fades in; those of the
                                // page's first drawing are simply there.
                                if (root.listsSettled && Motion.content.durationMs > 0)
                                    appear.start()
                            }
                            Component.onDestruction: if (root.menuAnchor === listRow.menuButton) root.menuAnchor = null
                            NumberAnimation {
                                id: appear
                                target: listRow
                                property: "opacity"
                                from: 0
                                to: 1
                                duration: Motion.content.durationMs
                            }
                        }
                    }
                    TodoSidebarButton {
                        objectName: "newListButton"
                        visible: !root.page.isAddingList
                        width: sidebar.width
                        title: qsTr("Nouvelle liste")
                        symbol: "plus"
                        onClicked: root.page.beginNewList()
                    }
                    Loader {
                        active: root.page.isAddingList
                        visible: active
                        width: sidebar.width
                        height: 26
                        sourceComponent: Item {
                            ContinuousRect { anchors.fill: parent; radius: 8; color: PanelPalette.surfaceRaised }
                            Symbol { id: plus; x: 8; anchors.verticalCenter: parent.verticalCenter; name: "plus"; size: 9.5; color: PanelPalette.secondaryText }
                            TodoTextField {
                                objectName: "newListField"
                                anchors.left: plus.right
                                anchors.leftMargin: 6
                                anchors.right: parent.right
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                page: root.page
                                field: TodoFocusKind.NewList
                                placeholder: qsTr("Nom de la liste")
                                text: root.page.newListDraft
                                font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
                                color: PanelPalette.primaryText
                                onEdited: text => root.page.newListDraft = text
                                onSubmitted: root.page.commitNewList(true)
                                onAppeared: root.page.focusLater(TodoFocusKind.NewList, "")
                            }
                        }
                    }
                }
            }
        }
    }

    function placeMenu(row) {
        if (row.isMenuOpen)
            menuAnchor = row.menuButton
        else if (menuAnchor === row.menuButton)
            menuAnchor = null
    }

    // The task column.
    Item {
        id: taskArea
        objectName: "taskArea"
        x: sidebar.width + 12
        width: root.width - x
        height: root.height

        Item {
            id: listContent
            objectName: "listContent"
            y: 28 + 6
            width: parent.width
            height: parent.height - y - (notices.height > 0 ? notices.height + 4 : 0)

            // Another list: its content starts at the top and fades in.
            property string shownList: root.module.selectedListID
            onShownListChanged: {
                scroll.stop()
                lines.positionViewAtBeginning()
                if (Motion.content.durationMs > 0)
                    listFade.restart()
            }
            NumberAnimation {
                id: listFade
                target: listContent
                property: "opacity"
                from: 0
                to: 1
                duration: Motion.content.durationMs
            }

            // The empty state: a tap clears the selection.
            MouseArea {
                objectName: "emptyState"
                anchors.fill: parent
                // Nothing to do cannot be told before the file has been read.
                visible: root.module.isListEmpty && root.module.store.isLoaded
                onClicked: root.page.clearSelection()
                Column {
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 6
                    Symbol { anchors.horizontalCenter: parent.horizontalCenter; name: "checklist"; size: 24; color: PanelPalette.tertiaryText }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Rien à faire pour l'instant.")
                        font: Fonts.system(12.5, Font.DemiBold, Fonts.Rounded)
                        color: PanelPalette.secondaryText
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTr("Notez une tâche dans le champ du haut.")
                        font: Fonts.system(10.5)
                        color: PanelPalette.tertiaryText
                    }
                }
            }

            FadingBottom {
                anchors.fill: parent
                fadeHeight: 14
                fadesIntoPanel: true
                visible: !root.module.isListEmpty

                // A tap that no row takes clears the selection.
                MouseArea { anchors.fill: parent; onClicked: root.page.clearSelection() }

                ListView {
                    id: lines
                    objectName: "lines"
                    anchors.fill: parent
                    // Scrolled lines stay in their area: without masks nothing else keeps them off
                    // the composer above.
                    clip: true
                    model: root.page.lines
                    spacing: 2
                    bottomMargin: root.module.undoID !== "" ? 34 : 4
                    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                    interactive: root.page.drag.draggedID === "" && contentHeight > height
                    cacheBuffer: 400
                    readonly property int ms: Motion.usesTranslation ? Motion.expand.durationMs : Motion.content.durationMs

                    delegate: Loader {
                        id: line
                        required property int kind
                        required property string lineId
                        required property string taskId
                        required property int position
                        required property int doneCount
                        required property string title
                        required property string note
                        required property bool isImportant
                        required property bool isCompleted
                        required property bool isChecked
                        required property string due
                        property real shift: 0
                        width: lines.width
                        z: dragged ? 1 : 0
                        readonly property bool dragged: kind === TodoLineKind.Task && root.page.drag.draggedID === taskId
                        sourceComponent: kind === TodoLineKind.Task ? taskLine
                                       : kind === TodoLineKind.DoneHeader ? doneHeader : allDone
                        transform: Translate { y: line.shift }
                    }

                    add: Transition {
                        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: lines.ms }
                        NumberAnimation { property: "shift"; from: Motion.usesTranslation ? -6 : 0; to: 0; duration: lines.ms; easing.type: Easing.OutCubic }
                    }
                    remove: Transition {
                        NumberAnimation { property: "opacity"; to: 0; duration: lines.ms }
                    }
                    move: Transition {
                        NumberAnimation { property: "y"; duration: lines.ms; easing.type: Easing.OutCubic }
                    }
                    displaced: Transition {
                        NumberAnimation { property: "y"; duration: lines.ms; easing.type: Easing.OutCubic }
                        NumberAnimation { property: "opacity"; to: 1; duration: lines.ms }
                        NumberAnimation { property: "shift"; to: 0; duration: lines.ms }
                    }
                }
            }

            NumberAnimation {
                id: scroll
                objectName: "scrollAnimation"
                target: lines
                property: "contentY"
                duration: Motion.content.durationMs
                easing.type: Easing.InOutQuad
            }

            Connections {
                target: root.page
                function onScrollTargetChanged() {
                    if (root.page.scrollTarget === "")
                        return
                    const row = root.page.lines.rowOf(root.page.scrollTarget)
                    if (row >= 0) {
                        // The least scrolling that shows the line, animated from where the list is.
                        scroll.stop()
                        const from = lines.contentY
                        lines.positionViewAtIndex(row, ListView.Contain)
                        const to = lines.contentY
                        if (to !== from && Motion.content.durationMs > 0) {
                            lines.contentY = from
                            scroll.to = to
                            scroll.start()
                        }
                    }
                    root.page.scrolledToTarget()
                }
            }
        }

        // Lines under the list about the file: still loading, not saved and why, a copy kept aside.
        Column {
            id: notices
            objectName: "notices"
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 4
            readonly property TodoStore store: root.module.store

            Text {
                objectName: "loadingNotice"
                visible: !notices.store.isLoaded
                width: parent.width
                text: qsTr("Chargement de la liste…")
                font: Fonts.system(10.5)
                color: PanelPalette.tertiaryText
            }
            // A quit held because the tasks could be written nowhere: they are still here.
            Row {
                objectName: "quitProblem"
                visible: notices.store.quitProblem !== ""
                width: parent.width
                spacing: 5
                Symbol { id: held; name: "exclamationmark.triangle"; size: 10; color: PanelPalette.primaryText }
                Text {
                    objectName: "quitProblemText"
                    width: parent.width - held.width - parent.spacing
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    text: qsTr("Zarn+ est resté ouvert : vos tâches ne peuvent être enregistrées nulle part (%1). Faites de la place sur le disque avant de quitter, sinon elles seront perdues.")
                          .arg(notices.store.quitProblem)
                    font: Fonts.system(10.5)
                    color: PanelPalette.primaryText
                }
            }
            Row {
                objectName: "saveProblem"
                visible: notices.store.saveProblem !== ""
                width: parent.width
                spacing: 5
                Symbol { id: warning; name: "exclamationmark.triangle"; size: 10; color: PanelPalette.secondaryText }
                Text {
                    objectName: "saveProblemText"
                    width: parent.width - warning.width - parent.spacing
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    text: qsTr("La liste ne peut pas être enregistrée : %1. Vos modifications restent ici et seront enregistrées dès que possible.")
                          .arg(notices.store.saveProblem)
                    font: Fonts.system(10.5)
                    color: PanelPalette.secondaryText
                }
            }
            Row {
                objectName: "keptCopyNotice"
                visible: notices.store.keptCopies.length > 0
                width: parent.width
                spacing: 5
                Text {
                    objectName: "keptCopyText"
                    width: parent.width - dismissCopy.width - (restoreCopy.visible ? restoreCopy.width + parent.spacing : 0)
                           - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: notices.store.keptCopyUnreadable
                          ? qsTr("La copie %1 ne peut pas être lue.").arg(notices.store.keptCopies[0] ?? "")
                          : qsTr("Une copie de vos tâches est gardée dans %1").arg(notices.store.keptCopies[0] ?? "")
                    font: Fonts.system(10.5)
                    color: PanelPalette.secondaryText
                }
                TodoTextButton {
                    id: restoreCopy
                    objectName: "restoreKeptCopy"
                    visible: notices.store.canRestoreKeptCopy
                    anchors.verticalCenter: parent.verticalCenter
                    title: qsTr("Récupérer")
                    label: qsTr("Remettre dans la liste les tâches de cette copie")
                    onClicked: notices.store.restoreKeptCopy()
                }
                TodoTextButton {
                    id: dismissCopy
                    objectName: "dismissKeptCopy"
                    anchors.verticalCenter: parent.verticalCenter
                    title: qsTr("OK")
                    label: qsTr("Masquer cet avis")
                    onClicked: notices.store.dismissKeptCopy()
                }
            }
        }

        TodoComposer {
            id: composer
            objectName: "composer"
            width: parent.width
            page: root.page
        }

        // The undo toast, made anew for every undo.
        Loader {
            id: toast
            objectName: "undoToast"
            active: root.module.undoID !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: notices.top
            anchors.bottomMargin: 2
            property string shownID: ""
            sourceComponent: TodoUndoToast {
                message: root.module.undoMessage
                onUndo: root.page.undo()
                onExpire: root.page.expireUndo(toast.shownID)
            }
            Connections {
                target: root.module
                function onUndoChanged() {
                    // A new undo replaces the toast, so its 5 seconds start over.
                    toast.active = false
                    toast.shownID = root.module.undoID
                    toast.active = Qt.binding(() => root.module.undoID !== "")
                }
            }
            Component.onCompleted: shownID = root.module.undoID
        }
    }

    // The task line: the row, placed by the drag, dragged past 4 points in the lines' coordinates.
    Component {
        id: taskLine
        Item {
            id: placed
            readonly property Item line: parent
            readonly property bool dragged: line.dragged
            readonly property bool draggable: line.position >= 0 && root.page.editingID === ""
            readonly property real dragOffset: {
                root.page.drag.target
                root.page.drag.draggedID
                return dragged ? root.page.drag.translation : root.page.drag.offset(line.taskId)
            }
            width: line.width
            height: row.height

            property real slide: dragOffset
            Behavior on slide {
                enabled: !placed.dragged
                NumberAnimation { duration: Motion.usesTranslation ? 300 : Motion.content.durationMs; easing.type: Easing.OutCubic }
            }

            Item {
                y: placed.slide
                width: placed.width
                height: row.height
                scale: placed.dragged && Motion.usesTranslation ? 1.02 : 1
                // The lifted row: a dark rounded fill and a shadow under it.
                Rectangle {
                    y: 4
                    width: parent.width
                    height: parent.height
                    radius: 9
                    color: Qt.rgba(0, 0, 0, 0.35)
                    opacity: placed.dragged ? 1 : 0
                }
                ContinuousRect {
                    anchors.fill: parent
                    radius: 9
                    color: PanelPalette.solidGrey12
                    opacity: placed.dragged ? 1 : 0
                }
                TodoTaskRow {
                    id: row
                    width: placed.width
                    page: root.page
                    taskId: placed.line.taskId
                    title: placed.line.title
                    note: placed.line.note
                    isImportant: placed.line.isImportant
                    isCompleted: placed.line.isCompleted
                    isChecked: placed.line.isChecked
                    due: placed.line.due
                    now: clock.now
                }
            }

            // The drag: follows the row's own presses; a press that moves less than 4 points stays
            // a click.
            Connections {
                target: row.rowArea
                property real startY: 0
                property bool dragging: false
                function onPressed(mouse) {
                    startY = row.rowArea.mapToItem(lines.contentItem, mouse.x, mouse.y).y
                    dragging = false
                    // A row that can't be dragged lets the list scroll.
                    row.rowArea.preventStealing = placed.draggable
                }
                function onPositionChanged(mouse) {
                    if (!placed.draggable)
                        return
                    const y = row.rowArea.mapToItem(lines.contentItem, mouse.x, mouse.y).y - placed.slide * 0
                    const translation = y - startY
                    if (!dragging && Math.abs(translation) < 4)
                        return
                    if (!dragging) {
                        dragging = true
                        root.page.isGestureActive = true
                    }
                    root.page.dragChanged(placed.line.taskId, translation)
                }
                function onReleased(mouse) {
                    if (dragging) {
                        root.page.dragEnded()
                        root.page.isGestureActive = false
                    }
                }
                function onCanceled() {
                    if (dragging)
                        root.page.isGestureActive = false
                    dragging = false
                }
            }
        }
    }

    Component {
        id: doneHeader
        Item {
            readonly property Item line: parent
            width: line.width
            height: 26
            Row {
                x: 8
                y: 6
                height: 20
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.page.doneCaption()
                    font: Fonts.tracked(Fonts.system(9.5, Font.DemiBold), 0.8)
                    color: PanelPalette.tertiaryText
                }
                FigureText {
                    objectName: "doneCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.doneCount
                    value: line.doneCount
                    font: Fonts.monospacedDigits(9.5, Font.Bold)
                    color: PanelPalette.faded(PanelPalette.tertiaryText, 0.8)
                }
            }
            TodoTextButton {
                objectName: "clearDone"
                anchors.right: parent.right
                y: 6
                title: qsTr("Effacer")
                label: qsTr("Effacer les terminées")
                onClicked: root.page.clearCompleted(root.module.selectedListID)
            }
        }
    }

    Component {
        id: allDone
        Item {
            readonly property Item line: parent
            width: line.width
            height: 28
            Row {
                x: 8
                height: 28
                spacing: 6
                Symbol { anchors.verticalCenter: parent.verticalCenter; name: "checkmark.circle"; size: 12; color: PanelPalette.secondaryText }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Tout est fait")
                    font: Fonts.system(12, Font.Medium, Fonts.Rounded)
                    color: PanelPalette.secondaryText
                }
            }
        }
    }

    // The list menu, placed from the open menu's button; a click outside closes it.
    Item {
        id: menuLayer
        objectName: "menuLayer"
        anchors.fill: parent
        visible: root.page.menuListID !== "" && root.menuAnchor !== null
        readonly property rect place: {
            if (!visible)
                return Qt.rect(0, 0, 0, 0)
            const a = root.menuAnchor.mapToItem(menuLayer, 0, 0, root.menuAnchor.width, root.menuAnchor.height)
            return root.page.listMenuRect(a, Qt.size(width, height))
        }
        MouseArea {
            objectName: "menuBackdrop"
            anchors.fill: parent
            onClicked: root.page.closeListMenu()
        }
        TodoListMenu {
            id: menu
            objectName: "listMenu"
            x: menuLayer.place.x
            y: menuLayer.place.y
            canDelete: menuLayer.place.height > 40
            transformOrigin: Item.TopLeft
            // Opens with a fade and a growth from 0.94 at its top-left corner.
            property real shown: menuLayer.visible ? 1 : 0
            Behavior on shown { NumberAnimation { duration: Motion.pop.durationMs; easing.type: Easing.OutCubic } }
            opacity: shown
            scale: Motion.usesTranslation ? 0.94 + 0.06 * shown : 1
            onRename: root.page.beginRenaming(root.page.menuListID)
            onRemove: root.page.askDeleteList(root.page.menuListID)
        }
    }

    // The delete confirmation over a dimmed page.
    Item {
        id: confirmLayer
        objectName: "confirmLayer"
        anchors.fill: parent
        // Fades in and out; the card also grows from 0.96 when the motion profile moves content.
        opacity: root.page.isConfirming ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Motion.content.durationMs } }
        property var info: ({})
        Connections {
            target: root.page
            function onConfirmingListIDChanged() {
                if (root.page.isConfirming)
                    confirmLayer.info = root.module.listInfo(root.page.confirmingListID)
            }
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.62)
        }
        MouseArea {
            objectName: "confirmBackdrop"
            anchors.fill: parent
            enabled: root.page.isConfirming
            onClicked: root.page.dismissConfirmation()
        }
        TodoDeleteConfirmation {
            objectName: "confirmation"
            anchors.centerIn: parent
            scale: Motion.usesTranslation ? 0.96 + 0.04 * confirmLayer.opacity : 1
            name: confirmLayer.info.name ?? ""
            taskCount: confirmLayer.info.taskCount ?? 0
            onCancel: root.page.dismissConfirmation()
            onConfirm: root.page.confirmDeleteList(root.page.confirmingListID)
        }
    }
}
