import QtQuick
import QtQuick.Shapes
import Zarn.Ui
import Zarn.FaceLockViews

// The face-lock emblem drawn for one pose: corner brackets around a face drawing (or the camera
// preview), a ring of 40 ticks, and on success a closing circle with a check mark. It only draws;
// FaceLockGlyph moves the values.
Item {
    id: root

    // The side of the square, in points.
    property real size: 40
    // The look the pose comes from ({ kind: "scanning", progress: 0.4 }…).
    property var look: ({ kind: "resting" })
    // The camera preview shown in the centre while enrolling; none by default.
    property Item preview: null
    // The animated values, 0…1.
    property real breath: 0
    property real closure: 0
    property real check: 0
    property real checkPop: 0
    property real shake: 0
    property real pulse: 0

    readonly property var pose: FaceGlyphMath.pose(look, preview !== null)
    readonly property real w: FaceGlyphMath.strokeWidth(size)
    readonly property color ink: Qt.rgba(0.96, 0.94, 0.90, 1)
    readonly property color softWhite: Qt.rgba(1, 1, 1, 0.92)

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    Item {
        id: drawing
        objectName: "glyphDrawing"
        width: root.size
        height: root.size
        transform: Translate { x: FaceGlyphMath.shakeOffset(0.07 * root.size, 3, root.shake) }

        // 1. The outline that pulses outwards on failure.
        ContinuousRect {
            objectName: "glyphPulse"
            anchors.fill: parent
            radius: 0.29 * root.size
            color: "transparent"
            borderColor: root.softWhite
            borderWidth: root.w / 2
            scale: 1 + 0.16 * root.pulse
            opacity: root.pulse > 0 ? (1 - root.pulse) * 0.5 : 0
        }

        // 2. The tick ring.
        Item {
            objectName: "glyphTicks"
            anchors.fill: parent
            opacity: 1 - root.closure

            Repeater {
                model: 40
                delegate: Item {
                    id: tickSlot
                    required property int index
                    readonly property var tick: FaceGlyphMath.tick(index, root.look)
                    width: root.size
                    height: root.size
                    rotation: index * 9

                    // The lit state arrives in a sweep round the ring.
                    Timer {
                        id: litDelay
                        interval: tickSlot.index * 6
                        onTriggered: litMotion.target = tickSlot.tick.lit ? 1 : 0
                    }
                    MotionValue { id: litMotion; curve: Motion.pop; target: 0 }
                    MotionValue { id: fade; curve: Motion.hover; target: tickSlot.tick.opacity }
                    onTickChanged: if ((litMotion.target === 1) !== tick.lit) litDelay.restart()
                    Component.onCompleted: { litMotion.target = tick.lit ? 1 : 0; litMotion.snap() }

                    Rectangle {
                        objectName: "glyphTick"
                        readonly property bool isLit: tickSlot.tick.lit
                        readonly property real length: 0.06 * root.size
                        width: FaceGlyphMath.tickWidth(root.size)
                        height: length * (1 + 0.3 * litMotion.value)
                        radius: width / 2
                        x: (root.size - width) / 2
                        y: root.size / 2 - 0.36 * root.size - height / 2
                        color: root.ink
                        opacity: fade.value
                    }
                }
            }
        }

        // 3. The centre: the face drawing, or the camera preview while enrolling.
        Item {
            objectName: "glyphCentre"
            anchors.fill: parent
            opacity: (1 - root.closure) * (root.pose.dimmed ? 0.5 : 1)
            scale: 1 - 0.15 * root.closure

            Shape {
                objectName: "glyphFace"
                readonly property real side: 0.34 * root.size
                width: side
                height: side
                anchors.centerIn: parent
                opacity: root.pose.showsPreview ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: Motion.content.durationMs } }
                ShapePath {
                    id: face
                    strokeColor: root.softWhite
                    strokeWidth: root.w
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    readonly property real s: 0.34 * root.size
                    startX: 0.2 * s; startY: 0.12 * s
                    PathLine { x: 0.2 * face.s; y: 0.3 * face.s }
                    PathMove { x: 0.8 * face.s; y: 0.12 * face.s }
                    PathLine { x: 0.8 * face.s; y: 0.3 * face.s }
                    PathMove { x: 0.52 * face.s; y: 0.12 * face.s }
                    PathLine { x: 0.52 * face.s; y: 0.56 * face.s }
                    PathLine { x: 0.42 * face.s; y: 0.56 * face.s }
                    PathMove { x: 0.16 * face.s; y: 0.76 * face.s }
                    PathQuad { x: 0.84 * face.s; y: 0.76 * face.s; controlX: 0.5 * face.s; controlY: 1.02 * face.s }
                }
            }

            Item {
                id: previewCircle
                objectName: "glyphPreview"
                readonly property real side: 0.6 * root.size
                // The circle the preview is cut to, where a renderer with shaders can cut it; the
                // software renderer shows the square.
                readonly property bool masks: GraphicsInfo.api !== GraphicsInfo.Software
                                              && GraphicsInfo.api !== GraphicsInfo.Unknown
                property Item fadeMask: circleMask
                width: side
                height: side
                anchors.centerIn: parent
                visible: root.preview !== null
                opacity: root.pose.showsPreview ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Motion.content.durationMs } }
                clip: true
                layer.enabled: masks && visible
                layer.effect: masks ? Qt.createComponent("qrc:/qt/qml/Zarn/Ui/FadeMaskEffect.qml") : null

                Rectangle {
                    id: circleMask
                    anchors.fill: parent
                    radius: width / 2
                    visible: false
                }
                Binding {
                    target: root.preview
                    when: root.preview !== null
                    property: "parent"
                    value: previewCircle
                }
                Binding {
                    target: root.preview
                    when: root.preview !== null
                    property: "width"
                    value: previewCircle.side
                }
                Binding {
                    target: root.preview
                    when: root.preview !== null
                    property: "height"
                    value: previewCircle.side
                }
            }
        }

        // 4. The circle that closes on success: four arcs growing out of the diagonals.
        Shape {
            objectName: "glyphCircle"
            anchors.fill: parent
            opacity: root.closure > 0 ? 1 : 0
            ShapePath {
                id: arcs
                strokeColor: root.ink
                strokeWidth: root.w
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                readonly property real r: 0.36 * root.size
                readonly property real c: root.size / 2
                readonly property var a0: FaceGlyphMath.closingArc(0, root.closure)
                readonly property var a1: FaceGlyphMath.closingArc(1, root.closure)
                readonly property var a2: FaceGlyphMath.closingArc(2, root.closure)
                readonly property var a3: FaceGlyphMath.closingArc(3, root.closure)
                PathAngleArc { centerX: arcs.c; centerY: arcs.c; radiusX: arcs.r; radiusY: arcs.r
                               startAngle: arcs.a0.startAngle; sweepAngle: arcs.a0.sweep; moveToStart: true }
                PathAngleArc { centerX: arcs.c; centerY: arcs.c; radiusX: arcs.r; radiusY: arcs.r
                               startAngle: arcs.a1.startAngle; sweepAngle: arcs.a1.sweep; moveToStart: true }
                PathAngleArc { centerX: arcs.c; centerY: arcs.c; radiusX: arcs.r; radiusY: arcs.r
                               startAngle: arcs.a2.startAngle; sweepAngle: arcs.a2.sweep; moveToStart: true }
                PathAngleArc { centerX: arcs.c; centerY: arcs.c; radiusX: arcs.r; radiusY: arcs.r
                               startAngle: arcs.a3.startAngle; sweepAngle: arcs.a3.sweep; moveToStart: true }
            }
        }

        // 5. The check mark, drawn from its left end.
        Shape {
            objectName: "glyphCheck"
            readonly property real side: 0.3 * root.size
            width: side
            height: side
            anchors.centerIn: parent
            opacity: root.check > 0 ? 1 : 0
            scale: 0.6 + 0.4 * root.checkPop
            ShapePath {
                strokeColor: root.ink
                strokeWidth: 1.25 * root.w
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                PathPolyline { path: FaceGlyphMath.checkPolyline(root.check, 0.3 * root.size) }
            }
        }

        // 6. The corner brackets, breathing outwards.
        Item {
            objectName: "glyphBrackets"
            anchors.fill: parent
            opacity: (0.82 + 0.18 * root.breath) * (1 - root.closure)
            scale: 1 - 0.38 * root.closure

            Repeater {
                model: 4
                delegate: Shape {
                    id: bracket
                    required property int index
                    readonly property real r: Math.min(0.29 * root.size, root.size / 2)
                    readonly property real arm: 0.12 * root.size
                    readonly property real o: 0.028 * root.size * root.breath
                    width: root.size
                    height: root.size
                    transform: [
                        Translate { x: -bracket.o; y: -bracket.o },
                        Rotation { origin.x: root.size / 2; origin.y: root.size / 2; angle: bracket.index * 90 }
                    ]
                    ShapePath {
                        strokeColor: root.ink
                        strokeWidth: root.w
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        joinStyle: ShapePath.RoundJoin
                        startX: 0; startY: bracket.r + bracket.arm
                        PathLine { x: 0; y: bracket.r }
                        PathCubic { x: bracket.r; y: 0; control1X: 0; control1Y: 0.42 * bracket.r
                                    control2X: 0.42 * bracket.r; control2Y: 0 }
                        PathLine { x: bracket.r + bracket.arm; y: 0 }
                    }
                }
            }
        }
    }
}
