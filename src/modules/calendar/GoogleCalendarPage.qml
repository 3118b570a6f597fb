import QtQuick
import Zarn.Calendar
import Zarn.Home
import Zarn.Panel
import Zarn.Ui

// The Google calendars' page: one of five faces, the reading face, missing access, no Google
// account on this computer, the week's events by day, or the accounts and calendars. A change of
// face fades one into the other. While the page is on screen it counts as a viewer of the store.
Item {
    id: root

    required property GoogleCalendarModule module
    readonly property var face: module.face

    implicitWidth: 480
    implicitHeight: 300

    WidgetDemandTracker {
        store: root.module.store
        viewer: WidgetViewer.Page
        revealed: root.PanelScope.isRevealed
        onScreen: root.visible
    }

    component Face: Item {
        required property string name
        anchors.fill: parent
        visible: opacity > 0
        opacity: root.face.pageFace === name ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Motion.content.durationMs } }
    }

    Face {
        name: "reading"
        objectName: "readingFace"
        WidgetEmptyState {
            anchors.fill: parent
            // Nothing read yet because the calendars don't answer: said, rather than reading for good.
            title: root.face.noAnswer.length > 0 ? root.face.noAnswer : qsTr("Lecture de l'agenda…")
            message: root.face.noAnswer.length > 0 ? root.face.retrying : qsTr("Un instant.")
            leading: Component { WidgetEmptyGlyph { name: root.face.noAnswer.length > 0 ? "exclamationmark.triangle" : "calendar" } }
        }
    }

    Face {
        name: "noAccess"
        objectName: "accessFace"
        WidgetEmptyState {
            anchors.fill: parent
            title: root.face.access.title
            message: root.face.access.message
            leading: Component { WidgetEmptyGlyph { name: "calendar.badge.clock" } }
            actions: Component {
                Item {
                    implicitWidth: accessButton.visible ? accessButton.width : Math.min(reason.implicitWidth, 320)
                    implicitHeight: accessButton.visible ? accessButton.height : reason.implicitHeight
                    width: implicitWidth
                    height: implicitHeight
                    WidgetActionButton {
                        id: accessButton
                        objectName: "accessButton"
                        visible: root.face.access.button.length > 0
                        isStrong: true
                        title: root.face.access.button
                        symbol: visible ? root.face.access.symbol : ""
                        onClicked: root.face.access.action === "calendar" ? ViewEnvironment.openModule("calendar")
                                                                          : root.module.openPrivacySettings()
                    }
                    Text {
                        id: reason
                        objectName: "accessReason"
                        visible: !accessButton.visible
                        width: parent.width
                        text: root.face.access.reason
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        font: Fonts.system(11, Font.Medium)
                        color: PanelPalette.secondaryText
                    }
                }
            }
        }
    }

    Face {
        name: "noGoogle"
        objectName: "noGoogleFace"
        WidgetEmptyState {
            anchors.fill: parent
            title: root.face.noGoogle.title
            message: root.face.noGoogle.message
            leading: Component { GoogleMark { width: 24; height: 24 } }
            actions: Component {
                Column {
                    spacing: 8
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 8
                        WidgetActionButton {
                            objectName: "openAccountsButton"
                            visible: root.face.noGoogle.reason.length === 0
                            isStrong: true
                            title: qsTr("Ouvrir Comptes Internet")
                            symbol: "at"
                            onClicked: root.module.openInternetAccounts()
                        }
                        WidgetActionButton {
                            objectName: "chooseAccountButton"
                            visible: root.face.noGoogle.canChoose
                            title: qsTr("Choisir un compte")
                            symbol: "list.bullet"
                            onClicked: root.module.showCalendars()
                        }
                    }
                    Text {
                        objectName: "accountsReason"
                        visible: root.face.noGoogle.reason.length > 0
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.face.noGoogle.reason
                        font: Fonts.system(11, Font.Medium)
                        color: PanelPalette.secondaryText
                    }
                }
            }
        }
    }

    Face {
        name: "calendars"
        objectName: "calendarsFace"
        GoogleCalendarsList {
            anchors.fill: parent
            module: root.module
        }
    }

    Face {
        name: "upcoming"
        objectName: "upcomingFace"
        // Part of the week, or all of it, could not be read: an empty week says so rather than "nothing".
        WidgetEmptyState {
            objectName: "emptyWeek"
            anchors.fill: parent
            visible: root.module.upcoming.count === 0
            title: root.face.unread.length > 0 ? root.face.unreadTitle : qsTr("Rien cette semaine")
            message: root.face.unread.length > 0 ? root.face.unread
                                                 : qsTr("Les agendas Google choisis n'ont plus rien d'ici sept jours.")
            leading: Component {
                WidgetEmptyGlyph { name: root.face.unread.length > 0 ? "exclamationmark.triangle" : "checkmark.circle" }
            }
        }
        Row {
            id: unreadNotice
            objectName: "unreadNotice"
            visible: root.module.upcoming.count > 0 && root.face.unread.length > 0
            x: 8
            width: parent.width - 16
            height: visible ? implicitHeight + 6 : 0
            spacing: 6
            Symbol {
                name: "exclamationmark.triangle"
                size: 10
                color: PanelPalette.secondaryText
                y: 2
            }
            Text {
                objectName: "unreadText"
                width: parent.width - 16
                text: root.face.unread
                wrapMode: Text.WordWrap
                font: Fonts.system(10.5)
                color: PanelPalette.secondaryText
            }
        }
        FadingBottom {
            anchors.fill: parent
            anchors.topMargin: unreadNotice.height
            visible: root.module.upcoming.count > 0
            fadeHeight: 16
            fadesIntoPanel: true
            ListView {
                id: week
                objectName: "weekRows"
                anchors.fill: parent
                clip: true
                spacing: 2
                boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                model: root.module.upcoming
                delegate: Loader {
                    id: entry
                    required property string key
                    required property string kind
                    required property string title
                    required property var isFirst
                    required property var detail
                    required property var tint
                    required property var hasTint
                    required property var hasLink
                    width: ListView.view.width
                    sourceComponent: kind === "day" ? dayTitle : eventRow
                    Component {
                        id: dayTitle
                        Item {
                            objectName: "dayTitle"
                            implicitHeight: (entry.isFirst === true ? 0 : 6) + label.implicitHeight + 1
                            Text {
                                id: label
                                objectName: "dayText"
                                x: 8
                                y: entry.isFirst === true ? 0 : 6
                                text: entry.title
                                font: Fonts.system(10.5, Font.DemiBold, Fonts.Rounded)
                                color: PanelPalette.secondaryText
                            }
                        }
                    }
                    Component {
                        id: eventRow
                        GoogleEventRow {
                            objectName: "eventRow"
                            module: root.module
                            row: ({id: entry.key, title: entry.title, detail: entry.detail, hasTint: entry.hasTint,
                                   tint: entry.tint, hasLink: entry.hasLink})
                        }
                    }
                }
            }
        }
    }
}
