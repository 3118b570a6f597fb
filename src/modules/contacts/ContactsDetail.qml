import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Panel
import Zarn.Contacts

// The contacts page: without access, what is missing and the way to grant it (or, where no
// address book can be reached, why); with it, the search field over the reading state, "Personne à
// ce nom." or the contacts. The store is active only while the page is on screen in a revealed
// panel, and the page fades over when the listed contacts or the access change.
Item {
    id: root

    required property ContactsModule module
    readonly property var face: module.face

    implicitWidth: 360
    implicitHeight: 320

    PageActivity {
        revealed: root.PanelScope.isRevealed
        onStart: root.module.store.activate()
        onStop: {
            menuLayer.close()
            root.module.store.deactivate()
        }
    }

    property string shownIDs: face.pageFace + "|" + face.ids
    onShownIDsChanged: if (Motion.content.durationMs > 0) swap.restart()
    SequentialAnimation {
        id: swap
        NumberAnimation { target: content; property: "opacity"; to: 0.6; duration: Motion.content.durationMs / 2 }
        NumberAnimation { target: content; property: "opacity"; to: 1; duration: Motion.content.durationMs / 2 }
    }

    // A new field, empty and unfocused, each time access is granted.
    Loader {
        id: search
        objectName: "searchLoader"
        active: root.face.isAuthorized
        visible: active
        width: parent.width
        height: item ? item.implicitHeight : 0
        sourceComponent: ContactsSearchField { module: root.module }
    }

    // Contacts kept from before a read that failed, and why. Its height is the text's own: one
    // bound to its visibility made a binding loop with the wrapped text's layout; what follows
    // skips it while it is hidden instead.
    Text {
        id: problem
        objectName: "readProblem"
        anchors.top: search.bottom
        anchors.topMargin: 6
        x: 10
        width: parent.width - 20
        visible: text.length > 0
        text: root.face.problem
        font: Fonts.system(11)
        color: PanelPalette.tertiaryText
        wrapMode: Text.WordWrap
    }

    Item {
        id: content
        anchors.top: problem.visible ? problem.bottom : search.bottom
        anchors.topMargin: search.active ? 10 : 0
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
                name: "person.crop.circle"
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
                    onClicked: root.module.store.openPrivacySettings()
                }
                ZarnTextButton {
                    objectName: "allowButton"
                    visible: root.face.access.showsAllow
                    width: 200
                    title: qsTr("Autoriser")
                    symbolName: "lock.open"
                    onClicked: root.module.store.askForAccess()
                }
            }
        }

        Column {
            objectName: "emptyFace"
            visible: root.face.pageFace === "empty"
            anchors.centerIn: parent
            spacing: 8
            Symbol {
                objectName: "emptySymbol"
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.face.empty.symbol
                size: 28
                color: PanelPalette.tertiaryText
            }
            Text {
                objectName: "emptyText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.face.empty.text
                font: Fonts.system(13, Font.Medium, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
        }

        FadingBottom {
            objectName: "listFace"
            visible: root.face.pageFace === "list"
            anchors.fill: parent
            fadeHeight: 16
            ListView {
                id: list
                objectName: "contactRows"
                anchors.fill: parent
                spacing: 2
                clip: true
                boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                model: root.module.rows
                // Rows made with a new list cascade in from the top; rows scrolled into view later
                // just show.
                property bool cascades: true
                onModelChanged: cascades = true
                onMovementStarted: cascades = false
                delegate: ContactRow {
                    id: rowItem
                    required property var modelData
                    required property int index
                    width: list.width
                    module: root.module
                    row: modelData
                    onMenuAsked: (at) => menuLayer.open(modelData.menu, modelData.id, mapToItem(menuLayer, at))
                    opacity: 0
                    transform: Translate { id: rise; y: 6 }
                    Component.onCompleted: {
                        if (list.cascades && Motion.content.durationMs > 0) {
                            appear.start()
                        } else {
                            opacity = 1
                            rise.y = 0
                        }
                    }
                    SequentialAnimation {
                        id: appear
                        PauseAnimation { duration: root.module.cascadeDelay(rowItem.index) * 1000 }
                        ParallelAnimation {
                            NumberAnimation { target: rowItem; property: "opacity"; to: 1; duration: Motion.content.durationMs }
                            NumberAnimation { target: rise; property: "y"; to: 0; duration: Motion.content.durationMs }
                        }
                    }
                }
            }
        }
    }

    // A row's menu over the page, placed within it; a press beside it closes it.
    Item {
        id: menuLayer
        objectName: "menuLayer"
        anchors.fill: parent
        visible: entries.length > 0

        property var entries: []
        property string contactID
        property point at

        function open(entries, contactID, at) {
            menuLayer.contactID = contactID
            menuLayer.at = at
            menuLayer.entries = entries
        }
        function close() { entries = [] }

        MouseArea {
            objectName: "menuBackdrop"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onPressed: menuLayer.close()
        }
        ContactRowMenu {
            id: menu
            objectName: "contactMenu"
            entries: menuLayer.entries
            readonly property rect place: root.module.menuRect(menuLayer.at, wanted,
                                                               Qt.size(menuLayer.width, menuLayer.height))
            x: place.x
            y: place.y
            width: place.width
            height: place.height
            onChosen: (action, value) => {
                const contactID = menuLayer.contactID
                menuLayer.close()
                root.module.perform(action, value, contactID)
            }
            // Opens with a fade and a growth from 0.94.
            transformOrigin: Item.TopLeft
            property real shown: menuLayer.visible ? 1 : 0
            Behavior on shown { NumberAnimation { duration: Motion.pop.durationMs; easing.type: Easing.OutCubic } }
            opacity: shown
            scale: Motion.usesTranslation ? 0.94 + 0.06 * shown : 1
        }
    }
}
