import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.FaceLockViews

// The face-lock emblem that follows a look: it breathes while it scans or waits on a revealed
// panel, closes a circle round a check mark on success, and shakes with a pulse on failure. The
// animations start when the kind of look changes; a new progress or sector only redraws.
Item {
    id: root

    // { kind: "scanning" | "enrolling" | "resting" | "waiting" | "success" | "failure" | "password",
    //   progress (scanning), sectors and pointer (enrolling) }.
    property var look: ({ kind: "resting" })
    // The side of the square, in points.
    property real size: 40
    // The camera preview for the centre while enrolling; none by default.
    property Item preview: null
    // Whether the panel around is revealed; breathing stops while it is hidden.
    property bool isRevealed: PanelScope.isRevealed
    property bool reduceMotion: Motion.reduceMotion

    readonly property string kind: FaceGlyphMath.kindOf(look)
    readonly property bool breathes: (kind === "scanning" || kind === "waiting") && isRevealed && !reduceMotion
    property real breath: 0

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    MotionValue { id: closureValue; objectName: "closureMotion"; target: 0 }
    MotionValue { id: checkValue; objectName: "checkMotion"; target: 0 }
    MotionValue { id: checkPopValue; objectName: "checkPopMotion"; target: 0 }
    MotionValue { id: shakeValue; objectName: "shakeMotion"; target: 0 }
    MotionValue { id: pulseValue; objectName: "pulseMotion"; target: 0 }

    // The check mark follows the closing circle.
    Timer {
        id: popDelay
        interval: 120
        onTriggered: { checkPopValue.curve = FaceGlyphMath.springB(); checkPopValue.target = 1 }
    }
    Timer {
        id: checkDelay
        interval: 140
        onTriggered: { checkValue.curve = FaceGlyphMath.easeOut(0.3); checkValue.target = 1 }
    }

    // Breathing redraws every frame, so it runs only while it shows.
    FrameAnimation {
        objectName: "breathing"
        running: root.breathes && root.visible
        onTriggered: root.breath = FaceGlyphMath.breath(Date.now() / 1000)
        onRunningChanged: if (!running) root.breath = 0
    }

    function jump(value, to) {
        value.target = to
        value.snap()
    }

    function changeLook() {
        popDelay.stop()
        checkDelay.stop()
        if (kind === "success") {
            if (reduceMotion) {
                const ease = FaceGlyphMath.easeOut(0.2)
                for (const value of [closureValue, checkValue, checkPopValue]) {
                    value.curve = ease
                    value.target = 1
                }
            } else {
                closureValue.curve = FaceGlyphMath.springA()
                closureValue.target = 1
                popDelay.start()
                checkDelay.start()
            }
        } else if (kind === "failure") {
            for (const value of [closureValue, checkValue, checkPopValue, shakeValue, pulseValue])
                jump(value, 0)
            if (!reduceMotion) {
                shakeValue.curve = FaceGlyphMath.linear(0.46)
                shakeValue.target = 1
                pulseValue.curve = FaceGlyphMath.easeOut(0.9)
            } else {
                pulseValue.curve = FaceGlyphMath.easeOut(0.35)
            }
            pulseValue.target = 1
        } else {
            for (const value of [closureValue, checkValue, checkPopValue]) {
                value.curve = Motion.content
                value.target = 0
            }
            jump(shakeValue, 0)
            jump(pulseValue, 0)
        }
    }

    // Only changes after creation animate: a glyph made in failure does not shake.
    property bool started: false
    onKindChanged: if (started) changeLook()
    Component.onCompleted: {
        started = true
        // Created in success, the circle and the check show at once.
        if (kind === "success") {
            for (const value of [closureValue, checkValue, checkPopValue])
                jump(value, 1)
        }
    }

    FaceGlyph {
        id: glyph
        objectName: "faceGlyph"
        anchors.centerIn: parent
        size: root.size
        look: root.look
        preview: root.preview
        breath: root.breath
        closure: closureValue.value
        check: checkValue.value
        checkPop: checkPopValue.value
        shake: shakeValue.value
        pulse: pulseValue.value
    }
}
