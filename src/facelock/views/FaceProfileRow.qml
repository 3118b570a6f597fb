import QtQuick
import Zarn.Ui
import Zarn.FaceLock

// One stored profile: its monogram, its name over its creation date, and three round buttons. While
// the page renames it, the name gives way to the rename field and the buttons go.
Item {
    id: root

    // The profile shown: `name` and `createdAt` (a date) are read.
    property var profile: null
    // The page edits this profile's name.
    property bool isRenaming: false
    // The panel's editing link, handed to the rename field.
    property var panelEditing: null
    readonly property bool isHovered: hoverArea.hovered

    signal rename()
    signal commitName(string name)
    signal cancelRename()
    signal addAppearance()
    signal deleteProfile()

    readonly property string profileName: profile ? profile.name : ""
    // Its prints are of an older kind that recognises nobody: it must be enrolled again.
    readonly property bool needsEnrolment: profile !== null && profile.needsEnrolment === true

    implicitHeight: 34
    implicitWidth: 220

    Accessible.role: Accessible.Grouping
    Accessible.name: root.profileName

    MotionValue { id: hover; target: root.isHovered || root.isRenaming ? 1 : 0; curve: Motion.hover }
    MotionValue { id: renaming; target: root.isRenaming ? 1 : 0; curve: Motion.content }

    ContinuousRect {
        objectName: "rowBackground"
        anchors.fill: parent
        radius: 10
        color: PanelPalette.white(0.055 + 0.045 * hover.value)
    }
    // Passive, so the pointer over an action button still counts as over the row.
    HoverHandler { id: hoverArea }

    FaceProfileMonogram {
        id: monogram
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        name: root.profileName
        size: 24
    }

    Column {
        id: texts
        anchors.left: monogram.right
        anchors.leftMargin: 8
        anchors.right: actions.visible ? actions.left : parent.right
        anchors.rightMargin: actions.visible ? 8 : 5
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        Item {
            width: parent.width
            height: root.isRenaming ? field.height : name.implicitHeight

            Text {
                id: name
                objectName: "profileName"
                width: parent.width
                visible: opacity > 0
                opacity: 1 - renaming.value
                text: root.profileName
                font: Fonts.system(11.5, Font.DemiBold)
                color: PanelPalette.white(0.92)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Loader {
                id: field
                width: parent.width
                height: 18
                active: root.isRenaming
                sourceComponent: FaceProfileRenameField {
                    objectName: "renameField"
                    initial: root.profileName
                    panelEditing: root.panelEditing
                    onCommit: (text) => root.commitName(text)
                    onCancel: root.cancelRename()
                }
            }
        }
        Text {
            objectName: "creationLine"
            width: parent.width
            text: !root.profile ? ""
                : root.needsEnrolment ? FaceProfileText.reenrolmentLine()
                : FaceProfileText.creationLine(root.profile.createdAt)
            font: Fonts.system(10)
            color: PanelPalette.white(0.30)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Row {
        id: actions
        objectName: "profileActions"
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        opacity: 1 - renaming.value
        visible: opacity > 0
        enabled: !root.isRenaming

        // A profile to enrol again keeps the two buttons that matter to it, so that the line saying
        // so is read whole.
        FaceProfileAction {
            objectName: "renameAction"
            visible: !root.needsEnrolment
            symbol: "pencil"
            label: qsTr("Renommer")
            onClicked: root.rename()
        }
        FaceProfileAction {
            objectName: "appearanceAction"
            // Adding an appearance enrols the profile again: lit while that is needed.
            isLit: root.needsEnrolment
            symbol: "eyeglasses"
            label: qsTr("Ajouter une apparence")
            onClicked: root.addAppearance()
        }
        FaceProfileAction {
            objectName: "deleteAction"
            symbol: "trash"
            label: qsTr("Supprimer")
            onClicked: root.deleteProfile()
        }
    }
}
