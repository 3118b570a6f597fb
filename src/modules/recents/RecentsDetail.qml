import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Panel
import Zarn.Recents

// The recents page: the filter, then the files under dated sections, or the loading, empty or
// no-match state. The list runs only while this page is on screen in a revealed panel.
Item {
    id: root

    required property RecentsModule module

    implicitWidth: 360
    implicitHeight: 320

    PageActivity {
        revealed: root.PanelScope.isRevealed
        onStart: root.module.start()
        onStop: root.module.stop()
    }

    SearchField {
        id: search
        objectName: "recentsSearch"
        anchors.top: parent.top
        width: parent.width
        placeholder: qsTr("Filtrer les récents")
        text: root.module.query
        onTextChanged: root.module.query = text
        Connections {
            target: search.input
            function onActiveFocusChanged() { root.module.setEditing(search.input.activeFocus) }
        }
    }

    // A file that could not be opened: why, under the filter. Its height is the text's own (one
    // bound to its visibility made a binding loop with the elided layout); what follows skips it
    // while it is hidden.
    Text {
        id: openProblem
        objectName: "openProblem"
        anchors.top: search.bottom
        anchors.topMargin: 6
        width: parent.width
        visible: root.module.openProblem.length > 0
        leftPadding: 8
        rightPadding: 8
        text: root.module.openProblem
        font: Fonts.system(11)
        color: PanelPalette.secondaryText
        elide: Text.ElideMiddle
    }

    Item {
        anchors.top: openProblem.visible ? openProblem.bottom : search.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width

        Column {
            objectName: "recentsEmpty"
            visible: root.module.pageState !== "list"
            anchors.centerIn: parent
            spacing: 10
            Symbol {
                objectName: "emptySymbol"
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.module.pageState === "loading" ? "clock.arrow.circlepath"
                    : root.module.pageState === "nothing" ? "clock" : "magnifyingglass"
                size: 30
                color: PanelPalette.tertiaryText
            }
            Text {
                objectName: "emptyTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.module.pageState === "loading" ? qsTr("Lecture de l'index…")
                    : root.module.pageState === "nothing" ? qsTr("Aucun fichier récent") : qsTr("Rien ne correspond")
                font: Fonts.system(13.5, Font.Medium, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
        }

        FontMetrics { id: titleMetrics; font: Fonts.system(10, Font.DemiBold) }
        FontMetrics { id: nameMetrics; font: Fonts.system(12.5, Font.Medium, Fonts.Rounded) }
        FontMetrics { id: subtitleMetrics; font: Fonts.system(10.5) }
        FadingBottom {
            fadesIntoPanel: true
            visible: root.module.pageState === "list"
            anchors.fill: parent
            fadeHeight: 16
            ListView {
                id: list
                objectName: "recentsList"
                anchors.fill: parent
                model: root.module.lines
                spacing: 4
                clip: true
                boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                // Each line's height is known from its kind before anything is built in it: a
                // line whose height changed once placed moved the lines below it, and scrolling
                // near the end then built and dropped lines for good.
                delegate: Item {
                    id: line
                    required property bool isTitle
                    required property string title
                    required property url url
                    required property string name
                    required property string kind
                    required property date lastUsed
                    required property int rowIndex
                    required property bool isShown
                    width: list.width
                    // A title: its top padding of 6 and its line. A row: its padding of 5 above and
                    // below the taller of the icon (26) and the name over the subtitle.
                    height: isTitle ? 6 + Math.ceil(titleMetrics.height)
                                    : 10 + Math.max(26, Math.ceil(nameMetrics.height) + 1 + Math.ceil(subtitleMetrics.height))
                    Loader {
                        anchors.fill: parent
                        sourceComponent: line.isTitle ? sectionTitle : fileRow
                    }
                    Component {
                        id: sectionTitle
                        Text {
                            objectName: "sectionTitle"
                            leftPadding: 8
                            rightPadding: 8
                            topPadding: 6
                            text: line.title
                            font: titleMetrics.font
                            color: PanelPalette.tertiaryText
                        }
                    }
                    Component {
                        id: fileRow
                        RecentRow {
                            module: root.module
                            url: line.url
                            name: line.name
                            kind: line.kind
                            lastUsed: line.lastUsed
                            rowIndex: line.rowIndex
                            isShown: line.isShown
                        }
                    }
                }
            }
        }
    }
}
