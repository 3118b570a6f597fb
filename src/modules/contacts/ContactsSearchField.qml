import QtQuick
import Zarn.Ui
import Zarn.Contacts

// The contacts page's search field. It shows the store's query, which outlives the page: a page
// opened again shows the search its list is filtered by. Typing writes the query; while the field
// has the keyboard focus the panel stays open.
Item {
    id: root

    required property ContactsModule module
    readonly property alias input: field.input

    implicitWidth: field.implicitWidth
    implicitHeight: field.implicitHeight

    SearchField {
        id: field
        objectName: "contactsSearch"
        anchors.fill: parent
        placeholder: qsTr("Rechercher un contact…")
        // Only a change the user made is written: taking the store's query back restarts no search.
        onTextChanged: if (root.module.store.query !== text) root.module.store.query = text
        Component.onCompleted: text = root.module.store.query
        Connections {
            target: root.module.store
            function onQueryChanged() {
                if (field.text !== root.module.store.query)
                    field.text = root.module.store.query
            }
        }
        Connections {
            target: field.input
            function onActiveFocusChanged() { root.module.setEditing(field.input.activeFocus) }
        }
    }
}
