import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Safari

// The browser page: before the first read a small spinner; when the browser can't be read, one
// notice with what the user can do about it; otherwise the current tab's card, the filter field
// once there are more than six other tabs, and the other tabs; tabs read from the session file
// say so below the list. The browser is read only while this page is on screen in the revealed
// panel. The page fades over when the block or the tabs change.
Item {
    id: root

    required property SafariModule module
    readonly property var face: module.face

    implicitWidth: 360
    implicitHeight: 168

    // The filter lives as long as the page.
    Component.onCompleted: module.filter = ""

    PageActivity {
        revealed: root.PanelScope.isRevealed
        onStart: root.module.startPolling()
        onStop: root.module.stopPolling()
    }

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
            objectName: "closedNotice"
            visible: root.face.block === "closed"
            anchors.fill: parent
            symbol: "safari"
            title: qsTr("%1 est fermé").arg(root.face.browser)
            message: qsTr("Ouvrez-le pour retrouver vos onglets ici.")
            buttonTitle: qsTr("Ouvrir %1").arg(root.face.browser)
            buttonSymbol: "arrow.up.forward.app"
            onButtonClicked: root.module.openSafari()
        }
        CentredNotice {
            objectName: "notInstalledNotice"
            visible: root.face.block === "notInstalled"
            anchors.fill: parent
            symbol: "safari"
            title: qsTr("Navigateur introuvable")
            message: qsTr("Zarn+ n'a trouvé ni Firefox ni un navigateur de la famille Chromium sur cet ordinateur.")
        }
        CentredNotice {
            objectName: "needsExtensionNotice"
            visible: root.face.block === "needsExtension"
            anchors.fill: parent
            symbol: "safari"
            title: qsTr("L'extension Zarn+ est nécessaire")
            message: root.face.help
        }
        CentredNotice {
            objectName: "failedNotice"
            visible: root.face.block === "failed"
            anchors.fill: parent
            symbol: "exclamationmark.triangle"
            title: qsTr("Onglets illisibles")
            message: root.face.problem
        }
        CentredNotice {
            objectName: "emptyNotice"
            visible: root.face.block === "empty"
            anchors.fill: parent
            symbol: "macwindow"
            title: qsTr("Aucun onglet")
            message: qsTr("%1 est ouvert, mais sans page.").arg(root.face.browser)
        }

        Column {
            id: tabList
            objectName: "tabList"
            visible: root.face.block === "list"
            anchors.fill: parent
            spacing: 10

            CurrentTabHeader {
                id: header
                objectName: "currentTabHeader"
                visible: root.face.current !== undefined
                width: parent.width
                module: root.module
                tab: root.face.current ?? ({title: "", detail: "", url: ""})
            }
            SearchField {
                id: filterField
                objectName: "filterField"
                visible: root.face.showsFilter
                width: parent.width
                placeholder: qsTr("Filtrer les onglets")
                text: root.module.filter
                onTextChanged: root.module.filter = text
            }
            FadingBottom {
                width: parent.width
                height: tabList.height - (header.visible ? header.height + tabList.spacing : 0)
                        - (filterField.visible ? filterField.height + tabList.spacing : 0)
                        - (readOnlyNote.visible ? readOnlyNote.height + tabList.spacing : 0)
                fadeHeight: 16
                ListView {
                    id: list
                    objectName: "otherTabs"
                    anchors.fill: parent
                    spacing: 3
                    clip: true
                    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                    model: root.module.rows
                    delegate: SafariTabRow {
                        // "id" can't be a property's name: the key is read through the model.
                        required property var model
                        tabID: model.id
                        width: list.width
                        module: root.module
                    }
                    add: Transition {
                        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.content.durationMs }
                        NumberAnimation { property: "scale"; from: 0.97; to: 1; duration: Motion.content.durationMs }
                    }
                    remove: Transition {
                        NumberAnimation { property: "opacity"; to: 0; duration: Motion.content.durationMs }
                        NumberAnimation { property: "scale"; to: 0.97; duration: Motion.content.durationMs }
                    }
                    displaced: Transition {
                        NumberAnimation { property: "y"; duration: Motion.content.durationMs }
                    }
                    footer: Text {
                        objectName: "noMatch"
                        visible: root.face.noMatch
                        width: list.width
                        topPadding: 12
                        text: qsTr("Aucun onglet ne correspond.")
                        font: Fonts.system(11)
                        color: PanelPalette.tertiaryText
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
            // Tabs read from the session file: how old they are, and what the extension adds.
            Text {
                id: readOnlyNote
                objectName: "readOnlyNote"
                visible: root.face.note !== ""
                width: parent.width
                text: root.face.note + "\n" + root.face.help
                font: Fonts.system(10)
                color: PanelPalette.tertiaryText
                wrapMode: Text.Wrap
            }
        }
    }
}
