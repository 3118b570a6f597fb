import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Reminders

// The reminders page: without full access, what is missing and the ways to grant it (or, where no
// task list can be reached, why); with it, the quick-add field above "Rien à faire. Profitez-en."
// or the reminders under their due headers. The store observes the lists while the panel is
// revealed, and the page fades over when the reminders or the access change.
Item {
    id: root

    required property RemindersModule module
    readonly property var face: module.face

    implicitWidth: 360
    implicitHeight: 300

    PageActivity {
        revealed: root.PanelScope.isRevealed
        onStart: root.module.startObserving()
    }

    // A reminder typed but not added stays in the field when the view goes while the panel is hidden
    // and comes back with it.
    function keptState() { return { draft: field.draft } }
    function restoreState(state) { field.input.text = state.draft }

    property string shownKey: face.isAuthorized + "|" + face.pageFace + "|" + face.ids
    onShownKeyChanged: if (Motion.content.durationMs > 0) swap.restart()
    SequentialAnimation {
        id: swap
        NumberAnimation { target: content; property: "opacity"; to: 0.4; duration: Motion.content.durationMs / 2 }
        NumberAnimation { target: content; property: "opacity"; to: 1; duration: Motion.content.durationMs / 2 }
    }

    Column {
        id: top
        width: parent.width
        spacing: 6
        visible: root.face.isAuthorized

        NewReminderField {
            id: field
            objectName: "newReminderField"
            width: parent.width
            module: root.module
        }
        // A draft that was not saved stays in the field, and this says why while it is there.
        Text {
            objectName: "addProblem"
            visible: text.length > 0 && field.draft === root.module.addProblemDraft
            x: 10
            width: parent.width - 20
            text: root.module.addProblem
            font: Fonts.system(11)
            color: PanelPalette.secondaryText
            wrapMode: Text.WordWrap
        }
        // Reminders shown as last read, for lists that don't answer.
        Text {
            objectName: "listsProblem"
            visible: text.length > 0
            x: 10
            width: parent.width - 20
            text: root.face.problem
            font: Fonts.system(11)
            color: PanelPalette.tertiaryText
            wrapMode: Text.WordWrap
        }
    }

    Item {
        id: content
        anchors.top: top.visible ? top.bottom : parent.top
        anchors.topMargin: top.visible ? 10 : 0
        anchors.bottom: parent.bottom
        width: parent.width

        Column {
            objectName: "accessFace"
            visible: root.face.pageFace === "access"
            anchors.centerIn: parent
            width: parent.width
            spacing: 10
            Symbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "checklist"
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
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                ZarnTextButton {
                    objectName: "settingsButton"
                    visible: root.face.access.showsSettings
                    width: 200
                    title: qsTr("Ouvrir les Paramètres")
                    symbolName: "gear"
                    onClicked: root.module.openPrivacySettings()
                }
                ZarnTextButton {
                    objectName: "allowButton"
                    visible: root.face.access.showsAllow
                    width: 200
                    title: qsTr("Autoriser")
                    symbolName: "lock.open"
                    onClicked: root.module.requestAccess()
                }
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
                text: qsTr("Rien à faire. Profitez-en.")
                font: Fonts.system(13, Font.Medium, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
        }

        Column {
            objectName: "unreachableFace"
            visible: root.face.pageFace === "unreachable"
            anchors.centerIn: parent
            width: parent.width
            spacing: 8
            Symbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "exclamationmark.triangle"
                size: 28
                color: PanelPalette.tertiaryText
            }
            Text {
                objectName: "unreachableTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Les listes de rappels ne répondent pas.")
                font: Fonts.system(13, Font.Medium, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
            Text {
                objectName: "unreachableExplanation"
                x: 28
                width: parent.width - 56
                text: qsTr("Elles seront lues de nouveau dès qu'elles répondront.")
                font: Fonts.system(11)
                color: PanelPalette.tertiaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }

        FadingBottom {
            objectName: "listFace"
            visible: root.face.pageFace === "list"
            anchors.fill: parent
            fadeHeight: 16
            ListView {
                id: list
                objectName: "reminderList"
                anchors.fill: parent
                spacing: 2
                clip: true
                boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                model: root.module.lines
                delegate: Loader {
                    id: line
                    required property bool isHeader
                    required property string header
                    required property string reminderID
                    required property string title
                    required property string listName
                    required property color listColor
                    required property bool hasListColor
                    required property bool hasDue
                    required property string dueText
                    width: list.width
                    sourceComponent: isHeader ? headerLine : reminderLine
                    Component {
                        id: headerLine
                        Text {
                            objectName: "sectionHeader"
                            leftPadding: 10
                            rightPadding: 10
                            topPadding: 8
                            bottomPadding: 3
                            text: line.header
                            font: Fonts.tracked(Fonts.system(9.5, Font.DemiBold), 0.8)
                            color: PanelPalette.tertiaryText
                        }
                    }
                    Component {
                        id: reminderLine
                        ReminderRow {
                            width: line.width
                            module: root.module
                            reminderID: line.reminderID
                            title: line.title
                            listName: line.listName
                            listColor: line.listColor
                            hasListColor: line.hasListColor
                            hasDue: line.hasDue
                            dueText: line.dueText
                        }
                    }
                }
            }
        }
    }
}
