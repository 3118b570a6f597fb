import QtQuick
import Zarn.Ui
import Zarn.Panel

// Covers the panel while an item waits for a conversation: a header with the item's preview and
// "Annuler", then every conversation the messages controller lists, most recent first, or, where
// nothing can be sent from this computer, why. It enters
// and leaves with a fade and a small rise, and takes every click while it shows.
Item {
    id: root

    required property QuickActionCenter actions
    readonly property bool shown: actions.hasPendingShare
    // The preview, kept while the picker fades out.
    property string preview

    // False until the picker is made: one made for an item already waiting enters as the others do,
    // from nothing.
    property bool entered: false

    Connections {
        target: root.actions
        function onPendingShareChanged() {
            if (root.actions.hasPendingShare)
                root.preview = root.actions.pendingPreview
        }
    }
    Component.onCompleted: {
        if (shown)
            preview = actions.pendingPreview
        entered = true
    }

    opacity: appear.value
    visible: opacity > 0.01
    enabled: shown

    MotionValue { id: appear; objectName: "pickerAppear"; target: root.shown && root.entered ? 1 : 0; curve: Motion.content }
    transform: Translate { y: Motion.usesTranslation ? (1 - appear.value) * 10 : 0 }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.94)
    }
    // Nothing beneath the picker takes the pointer while it shows.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
    }

    Item {
        anchors.fill: parent
        anchors.margins: 14

        Item {
            id: header
            width: parent.width
            height: Math.max(titles.implicitHeight, cancel.implicitHeight)

            Symbol {
                id: plane
                anchors.verticalCenter: parent.verticalCenter
                name: "paperplane"
                size: 12
                color: PanelPalette.secondaryText
            }
            Column {
                id: titles
                anchors.left: plane.right
                anchors.leftMargin: 8
                anchors.right: cancel.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Text {
                    text: qsTr("Envoyer à…")
                    font: Fonts.system(13, Font.DemiBold, Fonts.Rounded)
                    color: PanelPalette.primaryText
                }
                Text {
                    objectName: "pickerPreview"
                    width: parent.width
                    visible: root.preview.length > 0
                    text: root.preview
                    font: Fonts.system(10.5)
                    color: PanelPalette.tertiaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            ZarnTextButton {
                id: cancel
                objectName: "pickerCancel"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 108
                title: qsTr("Annuler")
                symbolName: "xmark"
                onClicked: root.actions.cancelShare()
            }
        }

        Item {
            y: header.height + 8
            width: parent.width
            height: parent.height - y

            Text {
                objectName: "pickerCannotSend"
                anchors.centerIn: parent
                width: parent.width - 24
                visible: root.actions.cannotSend.length > 0
                text: root.actions.cannotSend
                font: Fonts.system(11.5)
                color: PanelPalette.secondaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "pickerEmpty"
                anchors.centerIn: parent
                visible: list.count === 0 && root.actions.cannotSend.length === 0
                text: qsTr("Aucune conversation à proposer.")
                font: Fonts.system(11.5)
                color: PanelPalette.tertiaryText
            }
            ListView {
                id: list
                objectName: "pickerList"
                anchors.fill: parent
                visible: root.actions.cannotSend.length === 0
                clip: true
                spacing: 2
                model: root.actions.recipients
                boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                add: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.reduceMotion ? 0 : 220 } }
                delegate: RecipientRow {
                    objectName: "recipientRow"
                    required property var modelData
                    width: ListView.view.width
                    recipient: modelData
                    actions: root.actions
                }
            }
        }
    }
}
