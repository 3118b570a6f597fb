import QtQuick
import QtQuick.Shapes
import Zarn.Ui
import Zarn.Home
import Zarn.Focus
import Zarn.Panel

// The strip's focus pill: a ring that empties as the phase runs out, a small symbol of the phase
// and, while a phase runs or is paused, the time left. A click opens the focus page.
Pressable {
    id: root

    required property FocusTimer timer
    required property var describe
    property int index: 2
    property bool sitsOnBar: false
    property bool hasAppeared: false

    // {active, paused, fraction, symbol, symbolSize, time, label}, read again on every tick.
    readonly property var info: {
        timer.beat; timer.remainingTime; timer.phase; timer.isIdle; timer.isPaused
        return describe()
    }

    objectName: "focusPill"
    height: 26
    // Known at once (a positioner lays out later), so the bar places the strip once.
    width: 26 + (info.active ? timeText.implicitWidth + 6 : 0)
    pressedScale: 0.9
    hitShape: pill
    label: info.label

    onClicked: ViewEnvironment.openModule("focus")
    Component.onCompleted: appearing.start()
    Timer {
        id: appearing
        interval: Math.round((0.06 + 0.045 * root.index) * 1000)
        onTriggered: root.hasAppeared = true
    }
    FocusTimerDisplay { timer: root.timer; revealed: root.PanelScope.isRevealed }

    MotionValue { id: grow; target: !root.hasAppeared ? 0.4 : (root.hovered ? 1.06 : 1); curve: Motion.pop }
    MotionValue { id: shown; target: root.hasAppeared ? 1 : 0; curve: Motion.pop }
    MotionValue { id: arc; objectName: "ringArc"; target: root.info.fraction; curve: Motion.pop }
    opacity: shown.value

    PillBackground {
        id: pill
        sitsOnBar: root.sitsOnBar
        fill: root.hovered || root.info.active ? PanelPalette.surfaceRaised : "transparent"
        scale: grow.value
    }
    Row {
        id: row
        x: 3
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        scale: grow.value
        Item {
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: PanelPalette.outline
                    strokeWidth: 2
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc { centerX: 10; centerY: 10; radiusX: 9; radiusY: 9; startAngle: 0; sweepAngle: 360 }
                }
                ShapePath {
                    strokeColor: root.info.paused ? PanelPalette.secondaryText : PanelPalette.primaryText
                    strokeWidth: arc.value > 0 ? 2 : 0
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc { centerX: 10; centerY: 10; radiusX: 9; radiusY: 9; startAngle: -90; sweepAngle: 360 * arc.value }
                }
            }
            Symbol {
                anchors.centerIn: parent
                visible: root.info.symbol !== ""
                name: root.info.symbol
                size: root.info.symbolSize
                color: !root.info.active && !root.hovered ? PanelPalette.secondaryText : PanelPalette.primaryText
            }
        }
        Text {
            id: timeText
            objectName: "focusTime"
            visible: root.info.active
            anchors.verticalCenter: parent.verticalCenter
            text: root.info.time
            font: Fonts.monospacedDigits(11.5, Font.DemiBold)
            color: root.info.paused ? PanelPalette.secondaryText : PanelPalette.primaryText
        }
    }
}
