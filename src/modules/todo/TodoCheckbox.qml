import QtQuick
import QtQuick.Shapes
import Zarn.Ui
import Zarn.Home

// The round check box of a task: a ring, a fill that grows out of the centre and a check mark that
// draws itself. It takes exactly `size` in layout while its hit area reaches 4 points beyond.
Item {
    id: root

    property bool isChecked: false
    // The circle's diameter in points.
    property real size: 16
    // A thinner ring (the card's rows).
    property bool isQuiet: false
    // The checked look at half strength: a completion that is no longer pending.
    property bool isSettled: false
    // The accessible name.
    property string label
    readonly property bool hovered: press.hovered

    signal toggled()

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    readonly property bool moves: Motion.usesTranslation
    MotionValue { id: fill; objectName: "checkFill"; target: root.isChecked ? 1 : 0; curve: root.moves ? Motion.pop : Motion.toggle }
    MotionValue { id: settle; target: root.isSettled ? 0.5 : 1; curve: Motion.content }
    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    // How much of the check mark is drawn, 0 … 1: after 0.07 s over 0.2 s when checked, gone in
    // 0.1 s when unchecked; a plain fade under reduced motion.
    property real drawn: isChecked || !moves ? 1 : 0
    property real markOpacity: isChecked ? 1 : 0
    Behavior on drawn {
        enabled: root.moves
        SequentialAnimation {
            PauseAnimation { duration: root.isChecked ? 70 : 0 }
            NumberAnimation { duration: root.isChecked ? 200 : 100; easing.type: root.isChecked ? Easing.OutQuad : Easing.InQuad }
        }
    }
    Behavior on markOpacity { NumberAnimation { duration: Motion.toggle.durationMs } }

    Pressable {
        id: press
        objectName: "checkPress"
        x: -4
        y: -4
        width: root.size + 8
        height: root.size + 8
        pressedScale: 0.82
        hitShape: hit
        label: root.label
        Accessible.checkable: true
        Accessible.checked: root.isChecked
        onClicked: root.toggled()

        ContinuousRect { id: hit; width: press.width; height: press.height; capsule: true; color: "transparent" }

        Item {
            x: 4
            y: 4
            width: root.size
            height: root.size
            opacity: 1

            // The ring, stroked inside its bounds.
            Rectangle {
                objectName: "checkRing"
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: root.isQuiet ? 1.1 : 1.3
                border.color: root.isChecked ? PanelPalette.faded(HomeColors.accentCream, settle.value)
                                             : PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)
            }
            // The fill grows from 0.35 of the circle.
            Rectangle {
                objectName: "checkFillDisc"
                anchors.fill: parent
                radius: width / 2
                color: PanelPalette.faded(HomeColors.accentCream, settle.value)
                opacity: fill.value
                scale: root.moves ? 0.35 + 0.65 * fill.value : 1
            }
            // The check mark: two strokes trimmed by a dash offset.
            Shape {
                id: mark
                objectName: "checkMark"
                readonly property real side: root.size / 2
                readonly property real lineWidth: Math.max(1.4, 0.13 * root.size)
                // The path's length in points, then in units of the line width (the dash unit).
                readonly property real length: side * (Math.hypot(0.30, 0.30) + Math.hypot(0.56, 0.66))
                readonly property real dashUnits: length / lineWidth
                anchors.centerIn: parent
                width: side
                height: side
                opacity: root.markOpacity
                visible: opacity > 0
                ShapePath {
                    strokeColor: PanelPalette.ink
                    strokeWidth: mark.lineWidth
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [mark.dashUnits, mark.dashUnits]
                    dashOffset: mark.dashUnits * (1 - root.drawn)
                    startX: 0.08 * mark.side; startY: 0.54 * mark.side
                    PathLine { x: 0.38 * mark.side; y: 0.84 * mark.side }
                    PathLine { x: 0.94 * mark.side; y: 0.18 * mark.side }
                }
            }
        }
    }
}
