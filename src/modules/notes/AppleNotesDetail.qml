import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Notes

// The Notes page. Before the first read, a small spinner; while gnote starts, a notice that it is
// on its way; when automation is refused, the way to allow it; where the notes can't be reached,
// the reason; otherwise the composer, the filter field once there are more than six notes, and the
// notes (or "Aucune note"). Notes is read only while this page is on screen in the revealed
// panel. The page fades over when the block or the notes' order changes; rows entering together
// rise into place one after the other.
Item {
    id: root

    required property AppleNotesModule module
    readonly property var face: module.face

    implicitWidth: 360
    implicitHeight: 168

    PageActivity {
        revealed: root.PanelScope.isRevealed
        onStart: root.module.startPolling()
        onStop: root.module.stopPolling()
    }

    // A note typed but not created stays in the field when the view goes while the panel is hidden
    // and comes back with it.
    function keptState() { return { draft: composer.draft } }
    function restoreState(state) { composer.draft = state.draft }

    property string shownKey: face.block + "|" + face.ids
    onShownKeyChanged: if (Motion.content.durationMs > 0) swap.restart()
    SequentialAnimation {
        id: swap
        NumberAnimation { target: blocks; property: "opacity"; to: 0.4; duration: Motion.content.durationMs / 2 }
        NumberAnimation { target: blocks; property: "opacity"; to: 1; duration: Motion.content.durationMs / 2 }
    }

    Item {
        id: blocks
        anchors.fill: parent

        Spinner {
            objectName: "loadingSpinner"
            visible: root.face.block === "loading"
            running: visible
            anchors.centerIn: parent
            width: 16
            height: 16
            color: PanelPalette.tertiaryText
        }

        CentredNotice {
            objectName: "connectingNotice"
            visible: root.face.block === "connecting"
            anchors.fill: parent
            symbol: "note.text"
            title: qsTr("Connexion à Gnote…")
            message: qsTr("Gnote s'ouvre en coulisse : vos notes arrivent.")
            showsSpinner: true
        }

        CentredNotice {
            objectName: "deniedNotice"
            visible: root.face.block === "denied"
            anchors.fill: parent
            symbol: "hand.raised"
            title: qsTr("Automatisation refusée")
            message: qsTr("Le système empêche Zarn+ de lire vos notes. Autorisez-le dans les Paramètres.")
            buttonTitle: qsTr("Ouvrir les Paramètres")
            buttonSymbol: "gearshape"
            onButtonClicked: root.module.openAutomationSettings()
        }

        CentredNotice {
            objectName: "unavailableNotice"
            visible: root.face.block === "unavailable"
            anchors.fill: parent
            symbol: "note.text"
            title: qsTr("Cet ordinateur ne peut ni lire ni écrire de notes")
            message: root.face.reason
        }

        Column {
            id: ready
            objectName: "readyColumn"
            visible: root.face.block === "ready"
            anchors.fill: parent
            spacing: 10

            AppleNotesComposer {
                id: composer
                objectName: "composer"
                width: parent.width
                module: root.module
            }
            SearchField {
                id: filterField
                objectName: "filterField"
                visible: root.face.showsFilter
                width: parent.width
                placeholder: qsTr("Filtrer les notes")
                text: root.module.filter
                onTextChanged: root.module.filter = text
            }
            CentredNotice {
                objectName: "emptyNotice"
                visible: root.face.isEmpty
                width: parent.width
                height: ready.height - composer.height - ready.spacing
                symbol: "note"
                title: qsTr("Aucune note")
                message: qsTr("Écrivez-en une ci-dessus : elle ira dans Gnote.")
            }
            FadingBottom {
                visible: !root.face.isEmpty
                width: parent.width
                height: ready.height - composer.height - ready.spacing
                        - (filterField.visible ? filterField.height + ready.spacing : 0)
                fadeHeight: 16
                ListView {
                    id: list
                    objectName: "noteList"
                    anchors.fill: parent
                    spacing: 3
                    clip: true
                    // Rows built before the list first showed do not make an entrance.
                    property bool entrances: false
                    Component.onCompleted: Qt.callLater(() => entrances = true)
                    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                    cacheBuffer: 4000
                    model: root.module.rows
                    delegate: AppleNoteRow {
                        id: row
                        // "id" can't be a property's name: the key is read through the model.
                        required property var model
                        required property int index
                        // The wait before this row rises into place, from its position when it came.
                        property int entranceDelay: 0
                        noteID: model.id
                        width: list.width
                        module: root.module
                        Component.onCompleted: {
                            if (!list.entrances || Motion.content.durationMs <= 0)
                                return
                            entranceDelay = root.module.entranceDelay(index)
                            entrance.start()
                        }
                        transform: Translate { id: shift }
                        SequentialAnimation {
                            id: entrance
                            ScriptAction { script: { row.opacity = 0; shift.y = 6 } }
                            PauseAnimation { duration: row.entranceDelay }
                            ParallelAnimation {
                                NumberAnimation { target: row; property: "opacity"; to: 1; duration: Motion.content.durationMs }
                                NumberAnimation { target: shift; property: "y"; to: 0; duration: Motion.content.durationMs }
                            }
                        }
                    }
                    // A removed row sinks 6 points as it fades.
                    remove: Transition {
                        id: leaving
                        ParallelAnimation {
                            NumberAnimation { property: "opacity"; to: 0; duration: Motion.content.durationMs }
                            NumberAnimation {
                                property: "y"
                                to: leaving.ViewTransition.destination.y + 6
                                duration: Motion.content.durationMs
                            }
                        }
                    }
                    displaced: Transition {
                        NumberAnimation { property: "y"; duration: Motion.content.durationMs }
                    }
                    footer: Text {
                        objectName: "noMatch"
                        visible: root.face.noMatch
                        width: list.width
                        topPadding: 12
                        text: qsTr("Aucune note ne correspond.")
                        font: Fonts.system(11)
                        color: PanelPalette.tertiaryText
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
    }
}
