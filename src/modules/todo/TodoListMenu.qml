import QtQuick
import Zarn.Ui

// A list's options menu: rename, and delete when the document holds more than one list. 150
// points wide; 34 points high with one entry, 59 with two.
Item {
    id: root

    property bool canDelete: false

    signal rename()
    signal remove()

    width: 150
    height: (canDelete ? 24 + 1 + 24 : 24) + 10

    // The shadow: black at 0.55, 12 points of blur, 5 points down.
    Rectangle {
        x: 0
        y: 5
        width: root.width
        height: root.height
        radius: 11
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    ContinuousRect {
        anchors.fill: parent
        radius: 11
        color: PanelPalette.solidGrey12
        borderColor: PanelPalette.outline
        borderWidth: 1
    }
    Column {
        id: column
        x: 5
        y: 5
        width: root.width - 10
        spacing: 1
        TodoMenuRow {
            objectName: "menuRename"
            width: parent.width
            title: qsTr("Renommer")
            symbol: "pencil"
            onClicked: root.rename()
        }
        TodoMenuRow {
            objectName: "menuDelete"
            visible: root.canDelete
            width: parent.width
            title: qsTr("Supprimer…")
            symbol: "trash"
            onClicked: root.remove()
        }
    }
}
