import QtQuick
import Zarn.Panel
import Zarn.Ui
import Zarn.System

// The quick settings page: two rows of three tiles (dark mode, Wi-Fi, mute; lock, desktop, trash),
// then the volume beside the battery and uptime. The system is read only while the page is on
// screen in the revealed panel; the tiles fade in one after another.
Item {
    id: root

    required property SystemModule module
    readonly property SystemController controller: module.controller

    implicitWidth: 360
    implicitHeight: 164

    PageActivity {
        revealed: root.PanelScope.isRevealed
        onStart: root.controller.startPolling()
        onStop: root.controller.stopPolling()
    }

    Connections {
        target: root.controller
        function onJustEmptiedChanged() {
            if (root.controller.justEmptied)
                root.module.announce(qsTr("Corbeille vidée"))
        }
    }

    Rectangle {
        anchors.fill: parent
        color: PanelPalette.black
    }

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        readonly property real third: (width - 16) / 3

        Row {
            spacing: 8
            SystemTile {
                objectName: "darkTile"
                width: column.third
                index: 0
                title: qsTr("Mode sombre")
                symbolName: "moon.fill"
                isOn: root.controller.isDark
                onAction: root.controller.toggleDarkMode()
            }
            SystemTile {
                objectName: "wifiTile"
                width: column.third
                index: 1
                title: qsTr("Wi\u2011Fi")
                symbolName: "wifi"
                isOn: root.controller.wifiOn
                isEnabled: root.controller.hasWifi && root.controller.wifiReason.length === 0
                unavailableReason: root.controller.wifiReason
                onAction: root.controller.toggleWifi()
                onUnavailable: reason => root.module.announce(reason)
            }
            SystemTile {
                objectName: "muteTile"
                width: column.third
                index: 2
                title: qsTr("Sourdine")
                symbolName: "speaker.slash.fill"
                isOn: root.controller.isMuted
                unavailableReason: root.controller.soundReason
                onAction: root.controller.toggleMute()
                onUnavailable: reason => root.module.announce(reason)
            }
        }
        Row {
            spacing: 8
            SystemTile {
                objectName: "lockTile"
                width: column.third
                index: 3
                kind: "action"
                title: qsTr("Verrouiller")
                symbolName: "lock.fill"
                unavailableReason: root.controller.lockReason
                onAction: root.controller.lockScreen()
                onUnavailable: reason => root.module.announce(reason)
            }
            SystemTile {
                objectName: "desktopTile"
                width: column.third
                index: 4
                kind: "action"
                title: qsTr("Bureau")
                symbolName: "macwindow"
                unavailableReason: root.controller.desktopReason
                onAction: root.controller.showDesktop()
                onUnavailable: reason => root.module.announce(reason)
            }
            TrashTile {
                objectName: "trashTile"
                width: column.third
                index: 5
                trashSize: root.controller.trashSize
                justEmptied: root.controller.justEmptied
                onAction: root.controller.emptyTrash()
            }
        }
        Row {
            spacing: 8
            VolumeTile {
                objectName: "volumeTile"
                width: column.width - machine.width - 8
                controller: root.controller
                index: 6
            }
            MachineTile {
                id: machine
                objectName: "machineTile"
                index: 7
                battery: root.controller.battery
                uptime: root.controller.uptime
            }
        }
    }
}
