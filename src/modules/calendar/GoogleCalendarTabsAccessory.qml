import QtQuick
import Zarn.Calendar
import Zarn.Home
import Zarn.Ui

// Beside the page title, once a read has found full access: "À venir" (with the count of the
// events not ended while the week is ready) and "Agendas". Choosing a tab only sets the store's tab.
Item {
    id: root

    required property GoogleCalendarModule module
    readonly property var face: module.face

    objectName: "googleTabs"
    implicitWidth: tabs.implicitWidth
    implicitHeight: tabs.implicitHeight
    visible: opacity > 0
    opacity: face.showsTabs ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Motion.content.durationMs } }

    WidgetTabs {
        id: tabs
        objectName: "tabBar"
        items: [
            {tab: "upcoming", title: qsTr("À venir"), count: root.face.upcomingCount},
            {tab: "calendars", title: qsTr("Agendas"), count: ""}
        ]
        selection: root.face.tab
        onSelect: tab => root.module.selectTab(tab)
    }
}
