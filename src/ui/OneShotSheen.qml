import QtQuick
import Zarn.Ui

// A band of light that sweeps once across the item it covers when `trigger` changes to a value
// for which `shouldFire` says yes. Place it over the content (anchors.fill); it takes no clicks and
// draws nothing at rest. Reduced motion turns it off.
Item {
    id: root

    // The watched value.
    property var trigger
    // new trigger value → whether to sweep.
    property var shouldFire: function(value) { return true }
    // Length of the sweep, seconds.
    property real duration: 0.62
    // Peak opacity of the band's white, 0…1.
    property real intensity: 0.14
    // The band's width as a share of the item's width.
    property real band: 0.5
    // Wait between the trigger and the sweep, seconds.
    property real delay: 0.05
    // A softer three-stop band, blurred where the renderer can.
    property bool blurred: false
    // 1 at rest; 0 is the start of a sweep.
    property real progress: 1

    readonly property real bandWidth: width * band
    property var _last
    property bool _seen: false

    clip: true
    enabled: false

    onTriggerChanged: {
        const value = trigger
        if (!_seen) {
            // The first value is not a change.
            _seen = true
            _last = value
            return
        }
        if (value === _last)
            return
        _last = value
        if (Motion.reduceMotion || !shouldFire(value))
            return
        sweep.stop()
        progress = 0
        sweep.start()
    }
    Component.onCompleted: if (!_seen) { _seen = true; _last = trigger }

    SequentialAnimation {
        id: sweep
        PauseAnimation { duration: root.delay * 1000 }
        NumberAnimation {
            target: root
            property: "progress"
            from: 0
            to: 1
            duration: root.duration * 1000
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
        }
    }

    Rectangle {
        objectName: "sheenBand"
        visible: root.progress < 1
        x: (root.width + root.bandWidth) * root.progress - root.bandWidth
        width: root.bandWidth
        height: root.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: PanelPalette.white(0) }
            GradientStop { position: root.blurred ? 0.5 : 0.25; color: PanelPalette.white(root.blurred ? root.intensity : 0.25 * root.intensity) }
            GradientStop { position: 0.5; color: PanelPalette.white(root.intensity) }
            GradientStop { position: root.blurred ? 0.5 : 0.75; color: PanelPalette.white(root.blurred ? root.intensity : 0.25 * root.intensity) }
            GradientStop { position: 1; color: PanelPalette.white(0) }
        }
    }
}
