import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.FaceLock
import Zarn.FaceLockViews

// The profiles page: a header with the way back, the count and "Tout supprimer", and a 3 × 2 grid
// of the stored profiles, the add slot and the limit. A deletion waits for its card over a dimmer.
// The page keeps no data: it reads the controller and sends it every change.
Item {
    id: root

    property QtObject controller: FaceLockKey.controller
    // The panel's editing link: called with (editing, untilPointerLeaves); none outside a panel.
    property var panelEditing: null
    property bool isRevealed: PanelScope.isRevealed
    // The deletion waiting for confirmation: "" none, "all", or a profile's id.
    property string confirmation: ""
    // The profile whose name is being edited; "" none.
    property string renaming: ""

    signal back()

    readonly property var profiles: controller && controller.profiles ? controller.profiles : []
    readonly property int profileCount: profiles.length
    readonly property bool lockIsOn: controller ? controller.isLockEnabled === true : false
    readonly property var slots: FaceProfileText.gridSlots(profileCount)
    // The card for the pending deletion; empty when there is none or its profile is gone.
    readonly property var card: confirmation === ""
        ? ({})
        : FaceProfileText.confirmation(confirmation === "all" ? "" : confirmation, profiles, lockIsOn)
    readonly property bool showsCard: card.title !== undefined

    implicitHeight: 146

    onIsRevealedChanged: {
        if (isRevealed)
            return
        confirmation = ""
        renaming = ""
    }

    function callEditing(editing, untilPointerLeaves) {
        if (typeof root.panelEditing === "function")
            root.panelEditing(editing, untilPointerLeaves)
    }

    // The card goes before the profiles do: deleting first would rewrite its texts (the count of
    // what is left) while it fades out.
    function confirmDeletion() {
        const pending = root.confirmation
        root.confirmation = ""
        if (root.controller) {
            if (pending === "all")
                root.controller.deleteAllProfiles()
            else if (pending !== "")
                root.controller.deleteProfile(pending)
        }
    }

    Column {
        id: content
        objectName: "profilesContent"
        anchors.fill: parent
        spacing: 8
        // A pending deletion, shown or not, keeps the page from taking clicks until it is cleared.
        enabled: root.confirmation === ""
        Accessible.ignored: root.confirmation !== ""

        Row {
            id: header
            width: parent.width
            height: 24
            spacing: 8

            Pressable {
                id: backButton
                objectName: "profilesBack"
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                pressedScale: 0.9
                hitShape: disc
                label: qsTr("Verrou visage")
                onClicked: root.back()
                Rectangle {
                    id: disc
                    width: 22
                    height: 22
                    radius: 11
                    color: PanelPalette.white(0.055)
                    Symbol {
                        anchors.centerIn: parent
                        name: "chevron.left"
                        size: 10
                        color: PanelPalette.white(0.45)
                    }
                }
            }
            Text {
                id: title
                objectName: "profilesTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Profils de visage")
                font: Fonts.system(14, Font.Bold, Fonts.Rounded)
                color: PanelPalette.white(0.92)
                maximumLineCount: 1
            }
            FaceRollingCount {
                id: count
                objectName: "profilesCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.profileCount > 0
                value: root.profileCount
                text: FaceProfileText.countLine(root.profileCount)
                font: Fonts.monospacedDigits(11)
                color: PanelPalette.white(0.3)
            }
            Item {
                height: 1
                width: Math.max(8, header.width - backButton.width - title.implicitWidth
                                - (count.visible ? count.implicitWidth + header.spacing : 0)
                                - (deleteAll.visible ? deleteAll.implicitWidth + header.spacing : 0)
                                - 2 * header.spacing)
            }
            FaceLockButton {
                id: deleteAll
                objectName: "profilesDeleteAll"
                anchors.verticalCenter: parent.verticalCenter
                visible: opacity > 0
                opacity: root.profileCount >= 2 ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.content.durationMs } }
                title: qsTr("Tout supprimer")
                symbol: "trash"
                onClicked: {
                    root.renaming = ""
                    root.confirmation = "all"
                }
            }
        }

        Item {
            width: parent.width
            height: 114

            FaceProfilesEmptyState {
                objectName: "profilesEmpty"
                anchors.fill: parent
                controller: root.controller
                visible: opacity > 0
                opacity: root.profileCount === 0 ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.content.durationMs } }
            }

            Column {
                objectName: "profilesGrid"
                anchors.fill: parent
                spacing: 6
                visible: opacity > 0
                opacity: root.profileCount > 0 ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.content.durationMs } }

                Repeater {
                    model: 3
                    Row {
                        id: gridRow
                        required property int index
                        width: parent.width
                        height: 34
                        spacing: 8
                        Repeater {
                            model: 2
                            Item {
                                id: cell
                                required property int index
                                readonly property int slotIndex: 2 * gridRow.index + index
                                readonly property int slot: slotIndex < root.slots.length ? root.slots[slotIndex] : FaceProfileSlot.Empty
                                readonly property var profile: slot === FaceProfileSlot.Profile ? root.profiles[slotIndex] : null
                                readonly property string profileID: profile ? profile.id : ""
                                objectName: "profilesCell-" + slotIndex
                                width: (gridRow.width - gridRow.spacing) / 2
                                height: 34

                                FaceProfileRow {
                                    objectName: "profileRow-" + cell.profileID
                                    anchors.fill: parent
                                    visible: cell.profile !== null
                                    profile: cell.profile
                                    isRenaming: cell.profileID !== "" && root.renaming === cell.profileID
                                    panelEditing: root.panelEditing
                                    onRename: {
                                        root.callEditing(true, true)
                                        root.renaming = cell.profileID
                                    }
                                    onCommitName: (name) => {
                                        const id = cell.profileID
                                        if (root.controller)
                                            root.controller.renameProfile(id, name)
                                        if (root.renaming === id)
                                            root.renaming = ""
                                    }
                                    onCancelRename: if (root.renaming === cell.profileID) root.renaming = ""
                                    onAddAppearance: {
                                        const id = cell.profileID
                                        root.renaming = ""
                                        if (root.controller)
                                            root.controller.addAppearance(id)
                                    }
                                    onDeleteProfile: {
                                        const id = cell.profileID
                                        root.renaming = ""
                                        root.confirmation = id
                                    }
                                }
                                FaceProfileAddSlot {
                                    objectName: "profilesAdd"
                                    anchors.fill: parent
                                    visible: cell.slot === FaceProfileSlot.Add
                                    onClicked: if (root.controller) root.controller.startEnrollment()
                                }
                                Text {
                                    objectName: "profilesFull"
                                    x: 10
                                    width: parent.width - 20
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: cell.slot === FaceProfileSlot.Full
                                    text: FaceProfileText.limitLine()
                                    font: Fonts.system(10.5)
                                    color: PanelPalette.white(0.3)
                                    maximumLineCount: 1
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPointSize: 10.5 * 0.8 * 0.75
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The dimmer and the card over the page while a deletion waits.
    Rectangle {
        objectName: "profilesDimmer"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.62)
        visible: opacity > 0
        opacity: root.showsCard ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.expand.durationMs } }
        MouseArea {
            anchors.fill: parent
            enabled: root.showsCard
            onClicked: root.confirmation = ""
        }
    }
    FaceProfileConfirmation {
        objectName: "profilesConfirmation"
        anchors.centerIn: parent
        visible: opacity > 0
        opacity: root.showsCard ? 1 : 0
        scale: root.showsCard || !Motion.usesTranslation ? 1 : 0.96
        Behavior on opacity { NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.expand.durationMs } }
        Behavior on scale { NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.expand.durationMs } }
        // The texts stay while the card fades out.
        property var shown: ({})
        readonly property var current: root.card
        onCurrentChanged: if (root.showsCard) shown = current
        title: shown.title || ""
        message: shown.message || ""
        confirmTitle: shown.confirmTitle || ""
        onConfirm: root.confirmDeletion()
        onCancel: root.confirmation = ""
    }
}
