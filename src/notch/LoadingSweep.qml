import QtQuick
import Zarn.Ui

// A soft light that passes across the band once every 0.9 s while the application starts. Redrawn
// at most 30 times a second, only while it exists. Takes no clicks.
Item {
    id: root

    readonly property real period: 0.9
    // 0 … 1 through the period, from the wall clock so every screen's sweep is in step.
    property real phase: 0

    enabled: false
    clip: true

    function tick() {
        const seconds = Date.now() / 1000 - 978307200
        phase = (seconds % period) / period
    }

    Timer {
        interval: 34
        repeat: true
        running: root.visible
        triggeredOnStart: true
        onTriggered: root.tick()
    }

    Rectangle {
        objectName: "sweepLight"
        width: 105
        height: parent.height
        x: (root.width + 105) * root.phase - 105
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: PanelPalette.white(0) }
            GradientStop { position: 0.5; color: PanelPalette.white(0.55) }
            GradientStop { position: 1; color: PanelPalette.white(0) }
        }
    }
}
