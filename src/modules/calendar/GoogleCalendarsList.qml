import QtQuick
import Zarn.Calendar
import Zarn.Home
import Zarn.Ui

// The accounts and their calendars, Google accounts first, each with its switch and, while it is
// on, one switch per calendar. A switch only asks the store: the rows show the new state once the
// store has read it. The rows are kept by key, so calendar rows fade in and out with their account.
FadingBottom {
    id: root

    required property GoogleCalendarModule module

    fadeHeight: 16

    ListView {
        id: list
        objectName: "calendarRows"
        anchors.fill: parent
        clip: true
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        model: root.module.calendars
        spacing: 4
        add: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.content.durationMs } }
        remove: Transition { NumberAnimation { property: "opacity"; to: 0; duration: Motion.content.durationMs } }
        displaced: Transition { NumberAnimation { property: "y"; duration: Motion.content.durationMs } }

        delegate: Loader {
            id: entry
            required property string key
            required property string kind
            required property string title
            required property var isFirst
            required property var isGoogle
            required property var isOn
            required property var tint
            required property var hasTint
            required property var note
            readonly property string noteText: typeof note === "string" ? note : ""
            width: ListView.view.width
            sourceComponent: kind === "section" ? sectionTitle
                           : kind === "explanation" ? explanation
                           : kind === "account" ? accountRow
                           : kind === "calendar" ? calendarRow
                           : footer

            Component {
                id: sectionTitle
                Item {
                    objectName: "sectionTitle"
                    implicitHeight: label.implicitHeight + (entry.isFirst ? 0 : 6)
                    Text {
                        id: label
                        objectName: "sectionText"
                        x: 8
                        anchors.bottom: parent.bottom
                        text: entry.title
                        font: Fonts.system(10.5, Font.DemiBold, Fonts.Rounded)
                        color: PanelPalette.secondaryText
                    }
                }
            }
            Component {
                id: explanation
                Item {
                    implicitHeight: note.implicitHeight + 2
                    Text {
                        id: note
                        objectName: "explanation"
                        x: 8
                        width: parent.width - 16
                        text: entry.title
                        wrapMode: Text.WordWrap
                        font: Fonts.system(10.5)
                        color: PanelPalette.tertiaryText
                    }
                }
            }
            Component {
                id: accountRow
                GoogleToggleRow {
                    objectName: "accountRow"
                    isOn: entry.isOn === true
                    onFlipped: wanted => root.module.setAccount(entry.key.substring("account:".length), wanted)
                    Item {
                        width: 16
                        height: 16
                        anchors.verticalCenter: parent.verticalCenter
                        GoogleMark {
                            objectName: "accountMark"
                            visible: entry.isGoogle === true
                            anchors.centerIn: parent
                            width: 13
                            height: 13
                        }
                        Symbol {
                            objectName: "accountSymbol"
                            visible: entry.isGoogle !== true
                            anchors.centerIn: parent
                            name: "calendar"
                            size: 11
                            color: PanelPalette.tertiaryText
                        }
                    }
                    Text {
                        objectName: "accountTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 16 - 8
                        text: entry.title
                        font: Fonts.system(12.5, Font.DemiBold, Fonts.Rounded)
                        color: PanelPalette.primaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
            Component {
                id: calendarRow
                Item {
                    implicitHeight: 28 + (entry.noteText.length > 0 ? problem.implicitHeight + 2 : 0)
                    GoogleToggleRow {
                        objectName: "calendarRow"
                        x: 18
                        width: parent.width - 18
                        isOn: entry.isOn === true
                        onFlipped: wanted => root.module.setCalendar(entry.key.substring("calendar:".length), wanted)
                        Item {
                            width: 16
                            height: 16
                            anchors.verticalCenter: parent.verticalCenter
                            Rectangle {
                                objectName: "calendarDot"
                                anchors.centerIn: parent
                                width: 7
                                height: 7
                                radius: 3.5
                                color: entry.hasTint === true ? entry.tint : PanelPalette.tertiaryText
                            }
                        }
                        Text {
                            objectName: "calendarTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 16 - 8
                            text: entry.title
                            font: Fonts.system(12)
                            color: entry.isOn === true ? PanelPalette.primaryText : PanelPalette.tertiaryText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                    // Why its events could not be read, under its title.
                    Text {
                        id: problem
                        objectName: "calendarProblem"
                        visible: entry.noteText.length > 0
                        x: 18 + 8 + 16 + 8
                        y: 24
                        width: parent.width - x - 8
                        text: entry.noteText
                        wrapMode: Text.WordWrap
                        font: Fonts.system(10.5)
                        color: PanelPalette.secondaryText
                    }
                }
            }
            Component {
                id: footer
                Item {
                    implicitHeight: 6 + (entry.noteText.length > 0 ? reason.implicitHeight : accounts.height) + 8
                    WidgetActionButton {
                        id: accounts
                        objectName: "internetAccountsButton"
                        visible: entry.noteText.length === 0
                        y: 6
                        anchors.horizontalCenter: parent.horizontalCenter
                        title: entry.title
                        symbol: "at"
                        onClicked: root.module.openInternetAccounts()
                    }
                    // Without the desktop's online-accounts settings, why, in the button's place.
                    Text {
                        id: reason
                        objectName: "internetAccountsReason"
                        visible: entry.noteText.length > 0
                        x: 8
                        y: 6
                        width: parent.width - 16
                        text: entry.noteText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        font: Fonts.system(11, Font.Medium)
                        color: PanelPalette.secondaryText
                    }
                }
            }
        }
    }
}
