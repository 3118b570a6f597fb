import QtQuick
import Zarn.Month
import Zarn.Panel
import Zarn.Ui

// The month's page: the current month with its busy days beside the two settings (the dots, the
// first day of the week) and a note on where the days are read from, by the calendar access. The
// page watches the store while it is on screen in a revealed panel; at midnight its clock moves the
// month on and the day hook asks for the new window's days.
Item {
    id: root

    required property MonthModule module
    readonly property MonthStore store: module.store
    readonly property var calendar: store.calendar

    implicitWidth: 480
    implicitHeight: 250

    MonthViewWatch {
        id: watch
        objectName: "viewWatch"
        store: root.store
        now: clock.now
    }
    PageActivity {
        revealed: root.PanelScope.isRevealed
        onStart: watch.start()
        onStop: watch.stop()
    }
    PanelClock {
        id: clock
        step: PanelClockStep.Day
        animatesTick: true
        tolerance: 1
        isRevealed: root.PanelScope.isRevealed
    }

    Row {
        anchors.fill: parent
        spacing: 14

        Item {
            objectName: "monthPanel"
            width: 210
            height: parent.height

            ContinuousRect {
                anchors.fill: parent
                radius: 14
                color: PanelPalette.surface
            }
            Column {
                x: 10
                y: 10
                width: parent.width - 20
                height: parent.height - 20
                spacing: 6
                Text {
                    id: title
                    objectName: "pageTitle"
                    width: parent.width
                    text: MonthTexts.title(clock.now, root.calendar)
                    font: Fonts.system(13, Font.Bold, Fonts.Rounded)
                    color: PanelPalette.primaryText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                MonthGridView {
                    objectName: "pageGrid"
                    width: parent.width
                    height: parent.height - title.height - parent.spacing
                    grid: MonthGrids.grid(clock.now, clock.now, root.calendar)
                    eventDays: root.store.showsEvents ? root.store.eventDays : []
                    fontSize: 10.5
                    showsWeekdays: true
                }
            }
        }

        Column {
            objectName: "settingsColumn"
            width: parent.width - 210 - parent.spacing
            spacing: 6

            WidgetSettingRow {
                width: parent.width
                title: qsTr("Points des jours pris")
                ZarnSwitch {
                    id: dots
                    objectName: "dotsSwitch"
                    onToggled: on => root.store.showsEvents = on
                }
            }
            WidgetSettingRow {
                width: parent.width
                title: qsTr("Début de semaine")
                WidgetSegmented {
                    id: weekStart
                    objectName: "weekStartControl"
                    options: root.module.weekStartOptions
                    onActivated: value => root.store.weekStart = value
                }
            }
            Text {
                objectName: "accessNotice"
                x: 4
                width: parent.width - 8
                topPadding: 2
                text: root.module.notice
                font: Fonts.system(10.5)
                color: PanelPalette.tertiaryText
                wrapMode: Text.WordWrap
            }
            ZarnTextButton {
                objectName: "agendaButton"
                visible: root.module.offersAgenda
                width: parent.width
                title: qsTr("Ouvrir l'Agenda")
                symbolName: "calendar"
                onClicked: ViewEnvironment.openModule("calendar")
            }
        }
    }

    // The controls set themselves on a click; the store's values stay their source.
    Binding { target: dots; property: "isOn"; value: root.store.showsEvents }
    Binding { target: weekStart; property: "selection"; value: root.store.weekStart }
}
