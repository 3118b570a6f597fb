import QtQuick
import Zarn.Ui
import Zarn.Focus

// The round dial of the page: minute ticks, a track with the arc of the time left, a knob that
// follows the pointer, and the phase, clock and cycle dots in the middle. While the timer is idle
// a drag around it sets the current phase's length, a minute per 6 degrees.
Item {
    id: root

    required property FocusTimer timer
    readonly property bool canJog: timer.isIdle
    readonly property var shown: timer.remainingTime !== undefined && timer.remainingTime !== null
                                 ? timer.remainingTime : timer.currentLength
    readonly property string clockText: timer.clock(shown)
    property bool hasAppeared: false

    width: 150
    height: 150

    Component.onCompleted: hasAppeared = true

    // The length reached a multiple of 5 or a bound.
    signal levelTick()

    FocusDialDrag { id: drag; timer: root.timer; onLevelTick: root.levelTick() }

    Accessible.role: Accessible.Slider
    Accessible.name: timer.phaseTitle(timer.phase)
    Accessible.description: timer.isPaused ? clockText + ", " + qsTr("en pause") : clockText
    Accessible.onIncreaseAction: if (root.canJog) root.timer.adjustLength(root.timer.phase, 1)
    Accessible.onDecreaseAction: if (root.canJog) root.timer.adjustLength(root.timer.phase, -1)

    // The 60 ticks in two strokes: the short ones faint, every fifth longer and brighter.
    Canvas {
        id: ticks
        anchors.fill: parent
        renderStrategy: Canvas.Immediate
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const cx = width / 2, cy = height / 2, r = Math.min(width, height) / 2 - 1
            for (const isLong of [false, true]) {
                ctx.beginPath()
                for (let i = 0; i < 60; ++i) {
                    if ((i % 5 === 0) !== isLong)
                        continue
                    const t = i * Math.PI / 30, l = isLong ? 6 : 3
                    ctx.moveTo(cx + (r - l) * Math.sin(t), cy - (r - l) * Math.cos(t))
                    ctx.lineTo(cx + r * Math.sin(t), cy - r * Math.cos(t))
                }
                ctx.lineCap = "round"
                ctx.lineWidth = isLong ? 1.4 : 1
                ctx.strokeStyle = isLong ? Qt.rgba(1, 1, 1, 0.34) : Qt.rgba(1, 1, 1, 0.13)
                ctx.stroke()
            }
        }
    }

    // The track and the arc of the time left, from 12 o'clock clockwise.
    MotionValue {
        id: arcShare
        objectName: "arcShare"
        target: FocusViews.arcFraction(root.hasAppeared || !Motion.usesTranslation, root.timer.isIdle,
                                       root.timer.remainingTime, root.timer.currentLength)
        curve: Motion.expand
    }
    MotionValue { id: arcAlpha; target: FocusViews.arcOpacity(root.timer.isIdle, root.timer.isPaused); curve: Motion.content }
    Canvas {
        id: arc
        objectName: "arc"
        // The track is a circle of radius 60 (the inset of 15 on each side) stroked 6 wide; the canvas
        // reaches 3 further so that the stroke's outer half is not cut off.
        anchors.fill: parent
        anchors.margins: 15 - 3
        readonly property real share: arcShare.value
        readonly property real alpha: arcAlpha.value
        onShareChanged: requestPaint()
        onAlphaChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = width / 2 - 3
            ctx.lineWidth = 6
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.07)
            ctx.stroke()
            if (share <= 0)
                return
            ctx.beginPath()
            ctx.lineCap = "round"
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + share * 2 * Math.PI)
            ctx.strokeStyle = Qt.rgba(0.96, 0.94, 0.90, alpha)
            ctx.stroke()
        }
    }

    // The knob: on the track at the last dragged angle, shown only while idle.
    MotionValue {
        id: knobAlpha
        target: !root.canJog ? 0 : drag.isJogging ? 1 : area.containsMouse ? 0.55 : 0
        curve: Motion.hover
    }
    Item {
        objectName: "knob"
        anchors.fill: parent
        rotation: drag.knobAngle
        opacity: knobAlpha.value
        Rectangle {
            x: parent.width / 2 - 5.5
            y: parent.height / 2 - 60 - 5.5
            width: 11
            height: 11
            radius: 5.5
            color: Qt.rgba(0.96, 0.94, 0.90, 1)
            scale: drag.isJogging && Motion.usesTranslation ? 1.15 : 1
            Behavior on scale { NumberAnimation { duration: Motion.content.durationMs } }
            Rectangle { anchors.centerIn: parent; width: 3; height: 3; radius: 1.5; color: PanelPalette.grey(0.08) }
        }
    }

    // The face.
    Column {
        anchors.centerIn: parent
        width: 106
        spacing: 3
        Text {
            objectName: "phaseTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, 90)
            horizontalAlignment: Text.AlignHCenter
            text: timer.phaseTitle(root.timer.phase).toUpperCase()
            font: Fonts.tracked(Fonts.system(9, Font.DemiBold, Fonts.Rounded), 0.8)
            color: PanelPalette.white(0.45)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            elide: Text.ElideNone
        }
        Text {
            objectName: "clock"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width)
            horizontalAlignment: Text.AlignHCenter
            text: root.clockText
            font: Fonts.monospacedDigits(34, Font.Medium)
            color: PanelPalette.white(root.timer.isPaused ? 0.45 : 0.92)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 20
        }
        FocusCycleDots {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 2
            timer: root.timer
        }
    }

    // The drag, on the dial's round shape only, and only while idle.
    MouseArea {
        id: area
        objectName: "dialArea"
        anchors.fill: parent
        hoverEnabled: true
        HoverRelease { area: area }
        enabled: root.canJog
        containmentMask: roundShape
        preventStealing: true
        onPositionChanged: mouse => { if (pressed) drag.moved(mouse.x, mouse.y) }
        onReleased: drag.ended()
        onCanceled: drag.ended()
        ContinuousRect { id: roundShape; anchors.fill: parent; capsule: true; color: "transparent" }
    }
}
