import QtQuick
import Zarn.Music
import Zarn.Ui

// The progress bar the user drags to seek, with the elapsed and total times under it. A press seeks
// at once; without a duration it does nothing.
Column {
    id: root

    required property MusicController controller
    readonly property double duration: controller.state.duration
    readonly property bool hovered: hover.hovered

    spacing: 5

    Item {
        id: bar
        objectName: "scrubberBar"
        width: root.width
        height: 12

        HoverHandler { id: hover }
        MotionValue { id: grow; target: root.hovered ? 1 : 0; curve: Motion.hover }

        Item {
            id: layers
            width: parent.width
            height: 4 + 2 * grow.value
            anchors.verticalCenter: parent.verticalCenter

            Rectangle { anchors.fill: parent; radius: height / 2; color: PanelPalette.white13 }
            Rectangle {
                objectName: "scrubberFill"
                width: root.controller.progress * bar.width
                height: parent.height
                radius: height / 2
                color: root.controller.artworkAccent.valid ? root.controller.artworkAccent : PanelPalette.primaryText
            }
            // The knob's shadow: black at 45 %, 2 points soft, 1 point down; it grows and fades
            // with the knob.
            ContinuousRect {
                objectName: "scrubberKnobShadow"
                x: knob.x - 2
                y: knob.y + 1 - 2
                width: knob.width + 4
                height: knob.height + 4
                capsule: true
                feather: 2
                color: Qt.rgba(0, 0, 0, 0.45)
                opacity: knob.opacity
                scale: knob.scale
            }
            Rectangle {
                id: knob
                objectName: "scrubberKnob"
                x: MusicViews.knobOffset(root.controller.progress, bar.width)
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: 5
                color: "white"
                opacity: grow.value
                scale: 0.4 + 0.6 * grow.value
            }
        }
        MouseArea {
            anchors.fill: parent
            function seekTo(x) {
                if (!(root.duration > 0))
                    return
                if (!root.controller.isScrubbing)
                    root.controller.isScrubbing = true
                root.controller.seek(MusicViews.dragFraction(x, bar.width) * root.duration)
            }
            onPressed: (mouse) => seekTo(mouse.x)
            onPositionChanged: (mouse) => { if (pressed) seekTo(mouse.x) }
            onReleased: if (root.controller.isScrubbing) root.controller.isScrubbing = false
            onCanceled: if (root.controller.isScrubbing) root.controller.isScrubbing = false
        }
    }
    Item {
        width: root.width
        height: elapsed.implicitHeight
        Text {
            id: elapsed
            objectName: "scrubberElapsed"
            text: MusicViews.timeText(root.controller.displayPosition)
            font: Fonts.monospacedDigits(10)
            color: PanelPalette.tertiaryText
        }
        Text {
            objectName: "scrubberDuration"
            anchors.right: parent.right
            text: MusicViews.timeText(root.duration)
            font: Fonts.monospacedDigits(10)
            color: PanelPalette.tertiaryText
        }
    }
}
