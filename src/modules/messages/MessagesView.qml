import QtQuick
import Zarn.Messages
import Zarn.Ui

// The Messages page: the notice while there is a trouble, else the open conversation's thread, else
// every listed conversation with "Tout lire" while some are unread. Opening or closing a thread and
// a change between notice and content animate the page.
Item {
    id: root

    required property MessagesModule module
    readonly property var face: module.face
    readonly property string shownFace: face.page

    implicitWidth: 360
    implicitHeight: 300

    // The expand animation, keyed on the open conversation and on the availability (what the face
    // shows), started only when one of them changes.
    readonly property string expandKey: face.openID + "|" + face.page
    onExpandKeyChanged: if (Motion.expand.durationMs > 0) expand.restart()
    ParallelAnimation {
        id: expand
        NumberAnimation { target: faces; property: "opacity"; from: 0; to: 1; duration: Motion.expand.durationMs }
        NumberAnimation { target: faces; property: "scale"; from: 0.98; to: 1; duration: Motion.expand.durationMs; easing.type: Easing.OutCubic }
    }

    Item {
        id: faces
        objectName: "messagesFaces"
        anchors.fill: parent

        MessagesTroubleView {
            objectName: "troubleFace"
            anchors.fill: parent
            visible: root.shownFace === "trouble"
            trouble: root.face.trouble
            noticeText: root.face.noticeText
            symbol: root.face.troubleSymbol
            settingsReason: root.face.settingsReason
        }

        Loader {
            objectName: "threadFace"
            anchors.fill: parent
            active: root.shownFace === "thread"
            sourceComponent: ThreadView { module: root.module }
        }

        Item {
            id: listFace
            objectName: "listFace"
            anchors.fill: parent
            visible: root.shownFace === "list"
            readonly property bool hasUnread: root.face.totalUnread >= 1
            MotionValue { id: markRow; target: listFace.hasUnread ? 1 : 0; curve: Motion.content }

            Item {
                id: markAllRow
                width: parent.width
                height: 30 * markRow.value
                clip: true
                visible: markRow.value > 0
                ZarnTextButton {
                    objectName: "markAllButton"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: 132
                    opacity: markRow.value
                    visible: listFace.hasUnread
                    title: qsTr("Tout lire")
                    symbolName: "checkmark.circle"
                    onClicked: root.module.markAllRead()
                }
            }
            FadingBottom {
                anchors.top: markAllRow.bottom
                anchors.topMargin: markAllRow.visible ? 6 * markRow.value : 0
                anchors.bottom: parent.bottom
                width: parent.width
                fadeHeight: 16
                ListView {
                    id: conversationList
                    objectName: "conversationList"
                    anchors.fill: parent
                    clip: true
                    spacing: 2
                    model: root.module.conversations
                    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                    delegate: ConversationRow {
                        required property var model
                        width: conversationList.width
                        module: root.module
                        conversation: model
                    }
                }
            }
        }
    }
}
