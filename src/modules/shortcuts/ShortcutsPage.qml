import QtQuick
import Zarn.Home
import Zarn.Panel
import Zarn.Ui
import Zarn.Shortcuts

// The Shortcuts page: a search field, then the favourites' tiles and one row per shortcut, or,
// while nothing is listed, a spinner during the first listing and otherwise "Aucun raccourci" with a
// button to Shortcuts. The list is read only while this page is on screen in the revealed panel.
Item {
    id: root

    required property ShortcutsModule module
    readonly property var face: module.face

    implicitWidth: 360
    implicitHeight: 168

    Component.onCompleted: {
        module.query = ""
        module.pageAppeared()
    }

    PageActivity {
        revealed: root.PanelScope.isRevealed
        onStart: root.module.start()
        onStop: root.module.stop()
    }

    Rectangle {
        anchors.fill: parent
        color: PanelPalette.black
    }

    onFaceChanged: if (Motion.content.durationMs > 0 && face.ids !== shownIds) { shownIds = face.ids; swap.restart() }
    property string shownIds: ""
    SequentialAnimation {
        id: swap
        NumberAnimation { target: body; property: "opacity"; to: 0.6; duration: Motion.content.durationMs / 2 }
        NumberAnimation { target: body; property: "opacity"; to: 1; duration: Motion.content.durationMs / 2 }
    }

    Column {
        id: body
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        SearchField {
            id: search
            objectName: "searchField"
            width: parent.width
            placeholder: qsTr("Chercher un raccourci")
            text: root.module.query
            onTextChanged: root.module.query = text
            Connections {
                target: search.input
                function onActiveFocusChanged() { root.module.setEditing(search.input.activeFocus) }
            }
            Component.onDestruction: if (search.input.activeFocus) root.module.setEditing(false)
            TapHandler { onTapped: search.input.forceActiveFocus() }
        }

        Item {
            width: parent.width
            height: parent.height - search.height - parent.spacing

            Column {
                objectName: "emptyState"
                visible: root.face.isEmpty
                anchors.centerIn: parent
                width: parent.width
                spacing: 8
                Spinner {
                    objectName: "loadingSpinner"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.face.isLoading
                    running: visible
                    width: 16
                    height: 16
                }
                Symbol {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !root.face.isLoading
                    name: "square.2.layers.3d"
                    size: 22
                    color: PanelPalette.tertiaryText
                }
                Text {
                    objectName: "emptyText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !root.face.isLoading
                    text: qsTr("Aucun raccourci")
                    font: Fonts.system(11.5)
                    color: PanelPalette.tertiaryText
                }
                ZarnTextButton {
                    objectName: "openShortcuts"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !root.face.isLoading
                    width: 180
                    title: qsTr("Ouvrir Raccourcis")
                    symbolName: "arrow.up.forward.app"
                    onClicked: root.module.openApplication()
                }
            }

            FadingBottom {
                anchors.fill: parent
                visible: !root.face.isEmpty
                fadeHeight: 16
                Flickable {
                    id: scroller
                    objectName: "shortcutList"
                    anchors.fill: parent
                    clip: true
                    contentWidth: width
                    contentHeight: list.implicitHeight
                    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds

                    Column {
                        id: list
                        width: scroller.width
                        spacing: 3

                        SectionTitle {
                            visible: root.face.showsFavorites
                            text: qsTr("Favoris")
                        }
                        Grid {
                            id: tiles
                            objectName: "favoriteGrid"
                            visible: root.face.showsFavorites
                            width: parent.width
                            columns: 3
                            columnSpacing: 6
                            rowSpacing: 6
                            Repeater {
                                model: root.module.favoriteTiles
                                delegate: FavoriteTile {
                                    required property var model
                                    module: root.module
                                    shortcutID: model.id
                                    name: model.name
                                    isRunning: model.isRunning
                                    width: (tiles.width - 2 * tiles.columnSpacing) / 3
                                }
                            }
                        }
                        SectionTitle {
                            visible: root.face.showsFavorites
                            topPadding: 6
                            text: qsTr("Tous")
                        }
                        Repeater {
                            model: root.module.rows
                            delegate: ShortcutRow {
                                required property var model
                                module: root.module
                                shortcutID: model.id
                                name: model.name
                                isFavorite: model.isFavorite
                                runState: model.runState
                                width: list.width
                            }
                        }
                        Text {
                            objectName: "noMatch"
                            visible: root.face.noMatch.length > 0
                            width: parent.width
                            topPadding: 24
                            text: root.face.noMatch
                            font: Fonts.system(11.5)
                            color: PanelPalette.tertiaryText
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }

    component SectionTitle: Text {
        objectName: "sectionTitle"
        leftPadding: 4
        rightPadding: 4
        bottomPadding: 2
        font: Fonts.system(10, Font.DemiBold)
        color: PanelPalette.tertiaryText
    }
}
