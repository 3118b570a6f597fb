import QtQuick
import Zarn.Ui
import Zarn.Contacts

// The contacts page's search field. It keeps its own text, empty when it is made, and writes the
// store's query on each change of it; while it has the keyboard focus the panel stays open.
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
        onTextChanged: root.module.store.query = text
        Connections {
            target: field.input
            function onActiveFocusChanged() { root.module.setEditing(field.input.activeFocus) }
        }
    }
}
