import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel

// The search field of the home's top row: it edits the search centre's query, holds the keyboard
// (the panel stays open while it does) and takes the arrows, Escape and Return. While something is
// searched it ends with "Effacer"; otherwise with the hot key's hint and, when it can close, a close
// glyph. The small pin comes last.
Item {
    id: root

    required property SidebarPresentation presentation
    required property HomeEnvironment environment
    // Whether the field has a close action: it then takes the keyboard as soon as it shows, and
    // closes when it loses the keyboard with nothing searched.
    property bool closable: false
    readonly property SearchCenter search: presentation.search
    readonly property bool isSearching: search !== null && search.isSearching
    readonly property bool isFocused: input.activeFocus
    readonly property alias input: input

    // The close action: the owner hides the field.
    signal closeRequested()

    implicitHeight: 30
    height: 30

    // Empties the search, gives the keyboard back and closes.
    function close() {
        const hadFocus = isFocused
        if (search)
            search.clear()
        if (hadFocus) {
            // Losing the keyboard with nothing searched closes the field.
            input.focus = false
            root.forceActiveFocus()
            root.focus = false
        } else if (closable) {
            closeRequested()
        }
    }
    function takeFocus() { input.forceActiveFocus() }
    // Whether the panel the field sits in has the keyboard: the panel says so in either session;
    // any other window is asked whether it is active.
    readonly property bool panelHasKeyboard: Window.window && Window.window.hasKeyboard !== undefined
        ? Window.window.hasKeyboard : Window.active

    onIsFocusedChanged: {
        environment.requestEditing(isFocused)
        // Only a focus that moves away within the panel closes: the panel's window giving the
        // keyboard back for a moment takes the focus from every item, and brings it back after.
        if (!isFocused && !isSearching && closable && panelHasKeyboard)
            closeRequested()
    }
    onVisibleChanged: if (visible && closable) takeFocus()
    Component.onCompleted: if (visible && closable) takeFocus()
    Component.onDestruction: if (isFocused) environment.requestEditing(false)

    MotionValue { id: focusLight; target: root.isFocused ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: plate
        anchors.fill: parent
        radius: 9
        color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, focusLight.value)
    }
    // A click anywhere on the field, outside its buttons, gives it the keyboard.
    MouseArea {
        anchors.fill: parent
        onPressed: root.takeFocus()
    }

    Row {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 8

        Symbol {
            id: glass
            anchors.verticalCenter: parent.verticalCenter
            name: "magnifyingglass"
            size: 11.5
            color: root.isFocused ? PanelPalette.secondaryText : PanelPalette.tertiaryText
        }
        TextInput {
            id: input
            objectName: "searchInput"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, row.width - glass.width - trailing.width - pin.width - 3 * row.spacing)
            font: Fonts.system(12.5)
            color: PanelPalette.primaryText
            selectionColor: PanelPalette.surfaceRaised
            selectByMouse: true
            clip: true
            text: root.search ? root.search.query : ""
            // Without a centre, what is typed goes nowhere.
            onTextEdited: {
                if (root.search)
                    root.search.query = text
                else
                    text = ""
            }
            Keys.onPressed: (event) => {
                switch (event.key) {
                case Qt.Key_Down:
                    if (root.search)
                        root.search.moveSelection(1)
                    event.accepted = true
                    break
                case Qt.Key_Up:
                    if (root.search)
                        root.search.moveSelection(-1)
                    event.accepted = true
                    break
                case Qt.Key_Escape:
                    root.close()
                    event.accepted = true
                    break
                case Qt.Key_Return:
                case Qt.Key_Enter: {
                    const id = root.search ? root.search.selectedModuleID() : ""
                    if (id.length > 0) {
                        root.environment.openModule(id)
                        event.accepted = true
                    }
                    break
                }
                }
            }
            Text {
                objectName: "searchPlaceholder"
                visible: input.text.length === 0
                text: qsTr("Chercher")
                font: input.font
                color: PanelPalette.tertiaryText
                elide: Text.ElideRight
                width: parent.width
            }
        }
        Row {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            RowGlyph {
                objectName: "searchClear"
                visible: root.isSearching
                symbol: "xmark"
                help: qsTr("Effacer")
                onClicked: root.close()
            }
            Text {
                objectName: "hotKeyHint"
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.isSearching
                // The desktop's key or the compositor's command where no Alt+Space is grabbed.
                text: root.environment && root.environment.hotKeyHint.length > 0 ? root.environment.hotKeyHint : qsTr("Alt+Espace")
                font: Fonts.system(10, Font.Medium)
                color: PanelPalette.tertiaryText
                opacity: 0.8
            }
            RowGlyph {
                objectName: "searchClose"
                visible: !root.isSearching && root.closable
                symbol: "xmark"
                help: qsTr("Fermer la recherche")
                onClicked: root.close()
            }
        }
        PinButton {
            id: pin
            objectName: "fieldPin"
            anchors.verticalCenter: parent.verticalCenter
            presentation: root.presentation
            isPill: false
        }
    }
}
