import QtQuick
import Zarn.Ui

// The application's on/off switch: a capsule track that lights up when on, with a dark pill thumb
// that stretches while pressed. Clicking flips `isOn` and emits `toggled`.
Item {
    id: root

    property bool isOn: false
    // False: dimmed to 35 % and clicks do nothing; `isOn` can still change from elsewhere.
    property bool isEnabled: true
    // True for a moment after a click: the thumb stretches.
    property bool isPressed: false

    signal toggled(bool isOn)

    implicitWidth: 38
    implicitHeight: 23
    opacity: isEnabled ? 1 : 0.35

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: isOn
    Accessible.description: isOn ? qsTr("activé") : qsTr("désactivé")

    readonly property real thumbWidth: isPressed && !Motion.reduceMotion ? 23 : 19

    MotionValue { id: onAmount; target: root.isOn ? 1 : 0; curve: Motion.toggle }
    MotionValue { id: stretch; target: root.thumbWidth; curve: Motion.toggle }

    Timer {
        id: release
        interval: 120
        onTriggered: root.isPressed = false
    }

    Pressable {
        anchors.centerIn: parent
        width: 38
        height: 23
        pressedScale: 1.0
        hitShape: track
        label: root.Accessible.name
        onClicked: {
            if (!root.isEnabled)
                return
            root.isPressed = true
            root.isOn = !root.isOn
            root.toggled(root.isOn)
            release.restart()
        }

        ContinuousRect {
            id: track
            objectName: "track"
            width: 38
            height: 23
            capsule: true
            color: PanelPalette.blend(PanelPalette.white13, PanelPalette.white85, onAmount.value)
        }
        ContinuousRect {
            // The thumb's shadow: black at 35 %, 2 points soft, 1 point down.
            x: thumb.x - 2
            y: thumb.y + 1 - 2
            width: thumb.width + 4
            height: thumb.height + 4
            capsule: true
            feather: 2
            color: Qt.rgba(0, 0, 0, 0.35)
        }
        ContinuousRect {
            id: thumb
            objectName: "thumb"
            // Leading when off, trailing when on: 2 points from the track's end either way.
            x: 2 + onAmount.value * (34 - width)
            y: 2
            width: stretch.value
            height: 19
            capsule: true
            color: PanelPalette.ink
        }
    }
}
