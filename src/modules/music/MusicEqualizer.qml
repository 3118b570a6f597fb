import QtQuick
import Zarn.Music
import Zarn.Ui

// Five bars that swing between their rest and peak heights while music plays, the panel is shown
// and motion is not reduced; otherwise each glides back to rest in 0.3 s from where it stands.
// Clicks pass through to what lies behind.
Item {
    id: root

    property bool isPlaying: false
    property color color: "white"
    property real maxHeight: 8
    property real barWidth: 2.5
    property bool revealed: true
    readonly property bool isDancing: isPlaying && revealed && !Motion.reduceMotion

    implicitWidth: barWidth * 9
    implicitHeight: maxHeight
    enabled: false

    Repeater {
        model: 5
        delegate: Rectangle {
            id: bar
            required property int index
            readonly property var shape: MusicViews.equalizerBar(index)
            readonly property real restHeight: root.maxHeight * shape.rest
            readonly property real peakHeight: root.maxHeight * shape.peak
            // The bar's height over its rest height; the bar is scaled about its centre.
            property real level: restHeight
            objectName: "equalizerBar"
            x: index * 2 * root.barWidth
            y: (root.height - restHeight) / 2
            width: root.barWidth
            height: restHeight
            radius: root.barWidth / 2
            color: root.color
            transform: Scale {
                origin.x: bar.width / 2
                origin.y: bar.height / 2
                yScale: bar.restHeight > 0 ? bar.level / bar.restHeight : 1
            }

            SequentialAnimation on level {
                id: dance
                running: root.isDancing
                loops: Animation.Infinite
                NumberAnimation { from: bar.restHeight; to: bar.peakHeight; duration: bar.shape.period * 1000; easing.type: Easing.InOutQuad }
                NumberAnimation { from: bar.peakHeight; to: bar.restHeight; duration: bar.shape.period * 1000; easing.type: Easing.InOutQuad }
            }
            NumberAnimation {
                id: settle
                target: bar
                property: "level"
                duration: 300
                easing.type: Easing.OutQuad
            }
            Connections {
                target: root
                function onIsDancingChanged() {
                    if (root.isDancing)
                        return
                    if (Math.abs(bar.level - bar.restHeight) > 0.01) {
                        settle.from = bar.level
                        settle.to = bar.restHeight
                        settle.restart()
                    } else {
                        bar.level = bar.restHeight
                    }
                }
            }
        }
    }
}
