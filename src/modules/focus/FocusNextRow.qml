import QtQuick
import Zarn.Ui
import Zarn.Focus

// While a session exists or a break is pending: what comes next, and whether it will chain.
Item {
    id: root

    required property FocusTimer timer
    readonly property int next: timer.nextPhase
    readonly property int nextMinutes: next === FocusPhase.Focus ? timer.focusMinutes
                                     : next === FocusPhase.ShortBreak ? timer.shortBreakMinutes
                                     : timer.longBreakMinutes

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Ensuite") + " " + timer.phaseTitle(next) + " " + FocusViews.minutesText(nextMinutes)

    ContinuousRect { anchors.fill: parent; capsule: true; color: PanelPalette.white(0.055) }
    Row {
        anchors.left: parent.left
        anchors.leftMargin: 11
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Ensuite")
            font: Fonts.system(10.5, Font.Normal)
            color: PanelPalette.white(0.30)
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: FocusViews.phaseSymbol(root.next)
            size: 9.5
            color: PanelPalette.white(0.45)
        }
        Text {
            objectName: "nextTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: timer.phaseTitle(root.next)
            font: Fonts.system(11.5, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.white(0.92)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: FocusViews.minutesText(root.nextMinutes)
            font: Fonts.monospacedDigits(11.5, Font.Normal)
            color: PanelPalette.white(0.45)
        }
    }
    Symbol {
        anchors.right: parent.right
        anchors.rightMargin: 11
        anchors.verticalCenter: parent.verticalCenter
        name: "arrow.triangle.2.circlepath"
        size: 9.5
        color: PanelPalette.white(0.30)
        opacity: root.timer.autoStartsNext ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Motion.content.durationMs } }
    }
}
