import QtQuick
import Zarn.Home
import Zarn.Mail
import Zarn.Ui

// Mail's page: while Mail is closed, a notice with the way to start it; without Mail, or where this
// desktop can't read it, a notice saying so; otherwise "Rien de nouveau." or every message the
// controller holds, above the action bar ("Tout lire" while something is unread, "Écrire", and
// "Ouvrir Mail" when there is a Mail to open), and over it why "Écrire" opened nothing. The page fades over when the messages or the
// availability change.
Item {
    id: root

    required property MailModule module
    readonly property var face: module.face

    implicitWidth: 480
    implicitHeight: 300

    property string shownIDs: face.block + "|" + face.ids
    onShownIDsChanged: if (Motion.content.durationMs > 0) swap.restart()
    SequentialAnimation {
        id: swap
        NumberAnimation { target: root; property: "opacity"; to: 0.4; duration: Motion.content.durationMs / 2 }
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: Motion.content.durationMs / 2 }
    }

    Item {
        id: blocks
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: actionProblem.visible ? actionProblem.top : bar.visible ? bar.top : parent.bottom
        anchors.bottomMargin: bar.visible ? 8 : 0

        Column {
            objectName: "closedFace"
            visible: root.face.block === "closed"
            anchors.centerIn: parent
            width: parent.width
            spacing: 10
            Symbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "envelope"
                size: 30
                color: PanelPalette.tertiaryText
            }
            Text {
                objectName: "closedTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("%1 est fermé.").arg(root.face.application)
                font: Fonts.system(13.5, Font.Medium, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
            Text {
                objectName: "closedExplanation"
                x: 28
                width: parent.width - 56
                text: qsTr("Zarn+ lit la boîte de réception à travers %1 : il doit tourner pour répondre.").arg(root.face.application)
                font: Fonts.system(11)
                color: PanelPalette.tertiaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            ZarnTextButton {
                objectName: "launchButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                title: qsTr("Ouvrir %1").arg(root.face.application)
                symbolName: "arrow.up.right"
                onClicked: root.module.launchMail()
            }
        }

        Column {
            objectName: "missingFace"
            visible: root.face.block === "missing"
            anchors.centerIn: parent
            width: parent.width
            spacing: 10
            Symbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "envelope"
                size: 30
                color: PanelPalette.tertiaryText
            }
            Text {
                objectName: "missingTitle"
                x: 28
                width: parent.width - 56
                text: root.face.missingTitle
                font: Fonts.system(13.5, Font.Medium, Fonts.Rounded)
                color: PanelPalette.secondaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "missingText"
                visible: text.length > 0
                x: 28
                width: parent.width - 56
                text: root.face.missingText
                font: Fonts.system(11)
                color: PanelPalette.tertiaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }

        Column {
            objectName: "emptyFace"
            visible: root.face.block === "empty"
            anchors.centerIn: parent
            spacing: 8
            Symbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "checkmark.circle"
                size: 28
                color: PanelPalette.tertiaryText
            }
            Text {
                objectName: "emptyText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Rien de nouveau.")
                font: Fonts.system(13, Font.Medium, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
        }

        FadingBottom {
            objectName: "listFace"
            visible: root.face.block === "list"
            anchors.fill: parent
            fadeHeight: 16
            ListView {
                id: list
                objectName: "rows"
                anchors.fill: parent
                spacing: 6
                clip: true
                boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                model: root.face.block === "list" ? root.face.rows : []
                delegate: MailRow {
                    required property var modelData
                    width: list.width
                    module: root.module
                    message: modelData
                }
            }
        }
    }

    // Why "Tout lire" or "Écrire" did nothing, over the action bar until the next action.
    Text {
        id: actionProblem
        objectName: "actionProblem"
        visible: bar.visible && text.length > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bar.top
        anchors.bottomMargin: 6
        text: root.face.actionProblem || ""
        font: Fonts.system(11)
        color: PanelPalette.secondaryText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    Item {
        id: bar
        objectName: "actionBar"
        visible: root.face.showsActions
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: compose.implicitHeight
        ZarnTextButton {
            objectName: "markAllButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(124, (parent.width - 4 - 16) / 3)
            opacity: root.face.showsMarkAll ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Motion.content.durationMs } }
            title: qsTr("Tout lire")
            symbolName: "checkmark.circle"
            onClicked: root.module.markAllRead()
        }
        ZarnTextButton {
            id: compose
            objectName: "composeButton"
            anchors.right: open.visible ? open.left : parent.right
            anchors.rightMargin: open.visible ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(124, (parent.width - 4 - 16) / 3)
            title: qsTr("Écrire")
            symbolName: "square.and.pencil"
            onClicked: root.module.compose()
        }
        ZarnTextButton {
            id: open
            objectName: "openMailButton"
            visible: root.face.showsOpenMail
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(124, (parent.width - 4 - 16) / 3)
            title: qsTr("Ouvrir %1").arg(root.face.application)
            symbolName: "arrow.up.right"
            onClicked: root.module.openMail()
        }
    }
}
