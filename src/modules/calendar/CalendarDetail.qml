import QtQuick
import Zarn.Calendar
import Zarn.Home
import Zarn.Ui

// The agenda's page: without full access, what is missing and the way to grant it (or, where no
// calendar can be reached, why); when the calendars' service does not answer, that, above the last
// list read if there is one; with full access, "Plus rien aujourd'hui." for an empty day or every
// appointment of the store, ended ones included. The page fades over when the list of
// appointments changes.
Item {
    id: root

    required property CalendarModule module
    readonly property var face: module.face

    implicitWidth: 480
    implicitHeight: 300

    property string shownIDs: face.pageFace + "|" + face.ids
    onShownIDsChanged: if (Motion.content.durationMs > 0) swap.restart()
    SequentialAnimation {
        id: swap
        NumberAnimation { target: root; property: "opacity"; to: 0.4; duration: Motion.content.durationMs / 2 }
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: Motion.content.durationMs / 2 }
    }

    Column {
        objectName: "accessFace"
        visible: root.face.pageFace === "access" || root.face.pageFace === "unreachable"
        anchors.centerIn: parent
        width: parent.width
        spacing: 10
        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.face.pageFace === "unreachable" ? "calendar.badge.exclamationmark" : "calendar.badge.clock"
            size: 30
            color: PanelPalette.tertiaryText
        }
        Text {
            objectName: "accessTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.face.access.title
            font: Fonts.system(13.5, Font.Medium, Fonts.Rounded)
            color: PanelPalette.secondaryText
        }
        Text {
            objectName: "accessExplanation"
            x: 28
            width: parent.width - 56
            text: root.face.access.explanation
            font: Fonts.system(11)
            color: PanelPalette.tertiaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        ZarnTextButton {
            objectName: "accessButton"
            visible: root.face.access.button.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            title: root.face.access.button
            symbolName: root.face.access.symbol
            onClicked: root.face.access.action === "settings" ? root.module.openPrivacySettings()
                                                              : root.module.requestAccess()
        }
    }

    Column {
        objectName: "emptyFace"
        visible: root.face.pageFace === "empty"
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
            text: qsTr("Plus rien aujourd'hui.")
            font: Fonts.system(13, Font.Medium, Fonts.Rounded)
            color: PanelPalette.secondaryText
        }
    }

    // The last list read stands while the calendars' service does not answer, and says so.
    Text {
        id: notice
        objectName: "staleNotice"
        visible: root.face.pageFace === "list" && root.face.notice.length > 0
        width: parent.width
        text: visible ? root.face.notice : ""
        font: Fonts.system(11)
        color: PanelPalette.secondaryText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    FadingBottom {
        objectName: "listFace"
        visible: root.face.pageFace === "list"
        anchors.fill: parent
        anchors.topMargin: notice.visible ? notice.height + 8 : 0
        fadeHeight: 16
        fadesIntoPanel: true
        ListView {
            id: list
            objectName: "rows"
            anchors.fill: parent
            spacing: 4
            clip: true
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
            model: root.face.pageFace === "list" ? root.face.rows : []
            delegate: AppointmentRow {
                required property var modelData
                width: list.width
                module: root.module
                row: modelData
            }
        }
    }
}
