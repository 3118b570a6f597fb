import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Clipboard

// The clipboard page: the search field, the entries it finds (pinned first) and the button that
// clears the history in two clicks. A click on a row puts its text back on the pasteboard.
Item {
    id: root

    required property ClipboardModule module
    readonly property ClipboardPage page: module.makePage(root)

    implicitWidth: 360
    implicitHeight: 320

    Item {
        anchors.fill: parent

        SearchField {
            id: search
            objectName: "clipboardSearch"
            anchors.top: parent.top
            width: parent.width
            placeholder: qsTr("Rechercher")
            onTextChanged: root.page.query = text
            Connections {
                target: search.input
                function onActiveFocusChanged() { root.module.setEditing(search.input.activeFocus) }
            }
            Component.onDestruction: if (search.input.activeFocus) root.module.setEditing(false)
        }

        Item {
            id: body
            anchors.top: search.bottom
            anchors.topMargin: 10
            anchors.bottom: clear.visible ? clear.top : parent.bottom
            anchors.bottomMargin: clear.visible ? 10 : 0
            width: parent.width

            FadingBottom {
                fadesIntoPanel: true
                anchors.fill: parent
                fadeHeight: 16
                visible: list.count > 0
                ListView {
                    id: list
                    objectName: "clipboardList"
                    anchors.fill: parent
                    model: root.page.rows
                    spacing: 6
                    clip: true
                    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                    footer: Item { height: 4 }
                    delegate: ClipboardRow {
                        width: list.width
                        module: root.module
                        onCopy: root.page.copy(itemId)
                        onPin: root.page.togglePin(itemId)
                        onRemove: root.page.remove(itemId)
                    }
                }
            }

            Column {
                objectName: "clipboardEmpty"
                visible: list.count === 0
                anchors.centerIn: parent
                width: parent.width
                spacing: 6
                Symbol {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: root.page.query.length === 0 ? "doc.on.clipboard" : "magnifyingglass"
                    size: 22
                    color: PanelPalette.tertiaryText
                }
                Text {
                    objectName: "emptyMessage"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.page.emptyMessage
                    font: Fonts.system(11)
                    color: PanelPalette.tertiaryText
                }
            }
        }

        ZarnTextButton {
            id: clear
            objectName: "clearButton"
            anchors.bottom: parent.bottom
            width: parent.width
            visible: root.page.hasHistory
            title: root.page.isConfirmingClear ? qsTr("Confirmer l'effacement") : qsTr("Effacer l'historique")
            symbolName: root.page.isConfirmingClear ? "exclamationmark.triangle" : "trash"
            isDestructive: root.page.isConfirmingClear
            onClicked: root.page.pressClear()
        }
    }
}
