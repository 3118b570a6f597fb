import QtQuick
import Zarn.Ui
import Zarn.Focus

// Beside the page title: today's completed sessions and minutes of focus, and the sound toggle.
// It looks the same in every timer state.
Row {
    id: root

    required property FocusModule module
    readonly property int sessions: module.timer.todaySessions
    readonly property int minutes: module.timer.todayMinutes

    spacing: 10

    Row {
        id: summary
        objectName: "todaySummary"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Aujourd'hui : %1 sessions, %2 min de concentration").arg(root.sessions).arg(root.minutes)

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Aujourd'hui")
            font: Fonts.system(10.5, Font.Normal)
            color: PanelPalette.white(0.30)
            Accessible.ignored: true
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Symbol { anchors.verticalCenter: parent.verticalCenter; name: "checkmark.circle.fill"; size: 9.5; color: PanelPalette.white(0.45) }
            Text {
                objectName: "todaySessions"
                text: Number(root.sessions).toLocaleString(Qt.locale(), 'f', 0)
                font: Fonts.monospacedDigits(11, Font.DemiBold)
                color: PanelPalette.white(0.45)
                Accessible.ignored: true
            }
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Symbol { anchors.verticalCenter: parent.verticalCenter; name: "clock"; size: 9.5; color: PanelPalette.white(0.45) }
            Text {
                objectName: "todayMinutes"
                text: FocusViews.minutesText(root.minutes)
                font: Fonts.monospacedDigits(11, Font.DemiBold)
                color: PanelPalette.white(0.45)
                Accessible.ignored: true
            }
        }
    }
    FocusSoundToggle {
        anchors.verticalCenter: parent.verticalCenter
        module: root.module
    }
}
