import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.FaceLock
import Zarn.FaceLockViews

// The face lock's settings, reached from the account page: the settings section, the profiles page,
// or the enrolment while one exists. Covered by a compact overlay while the lock keeps pages.
FaceLockPageGate {
    id: root

    // The panel's editing link, handed to the name fields.
    property var panelEditing: null
    // "settings" or "profiles".
    property string section: "settings"
    // A deletion handed to the profiles page as its first pending one: "" none, "all" or an id.
    property string confirming: ""

    signal back()

    heading: qsTr("Réglages verrouillés")
    style: "compact"

    readonly property QtObject lock: FaceLockKey.controller
    readonly property bool hasEnrollment: lock ? lock.hasEnrollment === true : false
    readonly property string shown: hasEnrollment ? "enrollment" : section

    implicitWidth: 460
    implicitHeight: 190

    Item {
        anchors.fill: parent

        Loader {
            objectName: "settingsEnrollment"
            anchors.fill: parent
            // Stays while it fades out.
            active: root.shown === "enrollment" || opacity > 0
            enabled: root.shown === "enrollment"
            opacity: root.shown === "enrollment" ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.expand.durationMs } }
            sourceComponent: FaceEnrollmentView {
                controller: root.lock
                panelEditing: root.panelEditing
            }
        }
        Loader {
            objectName: "settingsProfiles"
            anchors.fill: parent
            // Stays while it fades out.
            active: root.shown === "profiles" || opacity > 0
            enabled: root.shown === "profiles"
            opacity: root.shown === "profiles" ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.expand.durationMs } }
            sourceComponent: FaceProfilesPage {
                controller: root.lock
                panelEditing: root.panelEditing
                confirmation: root.confirming
                onBack: {
                    if (root.lock)
                        root.lock.clearNotice()
                    root.section = "settings"
                }
            }
        }
        Loader {
            objectName: "settingsSection"
            anchors.fill: parent
            // Stays while it fades out.
            active: root.shown === "settings" || opacity > 0
            enabled: root.shown === "settings"
            opacity: root.shown === "settings" ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.expand.durationMs } }
            sourceComponent: settingsSection
        }
    }

    Component {
        id: settingsSection

        Column {
            id: column
            readonly property QtObject c: root.lock
            readonly property bool isOn: c ? c.isLockEnabled === true : false
            readonly property int count: c ? c.profileCount : 0
            // Profiles of an older kind of print match no face: they don't let the lock on.
            readonly property int usable: c ? c.usableProfileCount : 0
            readonly property int scope: c ? c.scope : 0
            readonly property var addButton: FaceProfileText.addProfileButton(count)
            spacing: 7

            Row {
                id: header
                width: parent.width
                height: 24
                spacing: 8

                Pressable {
                    objectName: "settingsBack"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    pressedScale: 0.9
                    hitShape: backDisc
                    label: qsTr("Compte")
                    onClicked: root.back()
                    Rectangle {
                        id: backDisc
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
                    id: pageTitle
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Verrou visage")
                    font: Fonts.system(14, Font.Bold, Fonts.Rounded)
                    color: PanelPalette.white(0.92)
                }
                Text {
                    objectName: "settingsSummary"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, header.width - 22 - pageTitle.implicitWidth - lockSwitch.width - 3 * header.spacing - 8)
                    text: FaceProfileText.statusSummary(column.isOn, column.scope, column.usable > 0,
                                                        column.count > 0 && column.usable === 0)
                    font: Fonts.system(11)
                    color: PanelPalette.white(0.3)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                ZarnSwitch {
                    id: lockSwitch
                    objectName: "settingsSwitch"
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.name: qsTr("Verrou visage")
                    isOn: column.isOn
                    isEnabled: FaceProfileText.switchIsEnabled(column.isOn, column.usable > 0)
                    onToggled: (on) => {
                        if (column.c)
                            column.c.setEnabled(on)
                        // The stored value has the last word.
                        isOn = Qt.binding(() => column.isOn)
                    }
                }
            }

            Row {
                width: parent.width
                height: 78
                spacing: 14

                Column {
                    width: 150
                    spacing: 8

                    Item {
                        width: 150
                        height: 48
                        FaceProfilesEntry {
                            objectName: "settingsProfilesEntry"
                            anchors.fill: parent
                            visible: column.count > 0
                            profiles: column.c ? column.c.profiles : []
                            onOpen: root.section = "profiles"
                        }
                        FaceLockGlyph {
                            objectName: "settingsRestingGlyph"
                            anchors.centerIn: parent
                            visible: column.count === 0
                            look: ({ kind: "resting" })
                            size: 46
                        }
                    }
                    Item {
                        width: 150
                        height: 22
                        FaceLockButton {
                            objectName: "settingsAddProfile"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: column.addButton.symbol !== undefined
                            fillsWidth: true
                            title: qsTr("Ajouter un profil")
                            symbol: column.addButton.symbol || "plus"
                            isProminent: column.addButton.isProminent === true
                            onClicked: if (column.c) column.c.startEnrollment()
                        }
                        Text {
                            objectName: "settingsLimit"
                            anchors.fill: parent
                            visible: column.addButton.symbol === undefined
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: FaceProfileText.limitLine()
                            font: Fonts.system(10.5)
                            color: PanelPalette.white(0.3)
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: 10.5 * 0.8 * 0.75
                        }
                    }
                }

                Column {
                    width: parent.width - 150 - parent.spacing
                    spacing: 6

                    FaceLockSegments {
                        objectName: "settingsScope"
                        width: parent.width
                        height: 22
                        options: FaceProfileText.scopeOptions()
                        selection: column.scope
                        onSelect: (value) => { if (column.c) column.c.setScope(value) }
                    }
                    Item {
                        width: parent.width
                        height: 22
                        Row {
                            objectName: "settingsChips"
                            spacing: 4
                            height: 22
                            visible: opacity > 0
                            opacity: column.scope === FaceLockScope.Pages ? 1 : 0
                            Behavior on opacity { NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.content.durationMs } }
                            Repeater {
                                model: FaceProfileText.lockablePages()
                                FaceLockChip {
                                    required property var modelData
                                    objectName: "chip-" + modelData.id
                                    height: 22
                                    title: modelData.title
                                    isOn: column.c && column.c.pages ? column.c.pages.indexOf(modelData.id) >= 0 : false
                                    onClicked: if (column.c) column.c.togglePage(modelData.id)
                                }
                            }
                        }
                        Text {
                            objectName: "settingsPanelScope"
                            x: 4
                            width: parent.width - 4
                            height: 22
                            verticalAlignment: Text.AlignVCenter
                            visible: opacity > 0
                            opacity: column.scope === FaceLockScope.Pages ? 0 : 1
                            Behavior on opacity { NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.content.durationMs } }
                            text: qsTr("L'accueil et toutes les pages restent couverts jusqu'au déverrouillage.")
                            font: Fonts.system(10.5)
                            color: PanelPalette.white(0.3)
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: 10.5 * 0.8 * 0.75
                            elide: Text.ElideRight
                        }
                    }
                    Row {
                        width: parent.width
                        height: 22
                        spacing: 8
                        Text {
                            id: relockLabel
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Reverrouiller")
                            font: Fonts.system(10.5, Font.Medium)
                            color: PanelPalette.white(0.45)
                        }
                        FaceLockSegments {
                            objectName: "settingsRelock"
                            width: parent.width - relockLabel.implicitWidth - parent.spacing
                            height: 22
                            options: FaceProfileText.relockOptions()
                            selection: column.c ? column.c.relockDelay : 1
                            onSelect: (value) => { if (column.c) column.c.setRelockDelay(value) }
                        }
                    }
                }
            }

            Text {
                objectName: "settingsPrivacy"
                width: parent.width
                // It grows as it needs: cut at two lines it stopped before saying where the faces are erased.
                height: Math.max(28, implicitHeight)
                text: qsTr("Pratique, pas un coffre-fort : une photo peut tromper une caméra. Aucune image n'est gardée ; l'empreinte du visage, affinée aux déverrouillages nets et quand votre mot de passe confirme un essai manqué de peu, reste sur cet ordinateur, n'est envoyée nulle part et s'efface depuis Profils de visage.")
                font: Fonts.system(10.5)
                color: PanelPalette.white(0.3)
                wrapMode: Text.Wrap
            }
        }
    }
}
