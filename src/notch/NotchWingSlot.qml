import QtQuick
import Zarn.Ui
import Zarn.Notch

// One wing beside the camera housing: its content (artwork, equalizer or timer) ends 8 points
// before the slot's outer end, grows a little under the pointer, and comes and goes with a short
// transition.
Item {
    id: root

    required property EdgeNotchPresentation presentation
    // The silhouette as NotchLayout.silhouette gives it.
    required property var silhouette
    // "left" or "right".
    required property string side
    property bool showsContent: true
    property bool reduceMotion: false

    readonly property real band: silhouette.band
    readonly property real slotWidth: side === "left" ? silhouette.left : silhouette.right
    readonly property string kind: showsContent ? (side === "left" ? silhouette.leftWing : silhouette.rightWing) : ""
    readonly property size contentSize: NotchLayout.wingContentSize(kind, band)
    readonly property real padding: NotchLayout.wingPadding(slotWidth, contentSize.width)
    readonly property bool hovered: presentation.hoveredWing === side && kind !== ""
    readonly property real hoverScale: hovered && !reduceMotion ? 1.08 : 1
    readonly property real brightness: hovered && reduceMotion ? 0.08 : 0
    // Where the content starts inside the slot: against the housing's side, less the padding.
    readonly property real contentX: side === "left" ? slotWidth - padding - contentSize.width : padding

    width: slotWidth
    height: band
    enabled: false

    Item {
        id: holder
        objectName: "wingContent"
        x: root.contentX
        width: root.contentSize.width
        height: root.band
        visible: root.kind !== ""
        scale: hoverMotion.value
        transformOrigin: Item.Center

        MotionValue {
            id: hoverMotion
            target: root.hoverScale
            curve: Motion.hover
        }

        Loader {
            id: content
            anchors.centerIn: parent
            width: root.contentSize.width
            height: root.contentSize.height
            // Content comes and goes from the side facing the housing.
            transformOrigin: root.side === "left" ? Item.Right : Item.Left
            sourceComponent: root.kind === "artwork" ? artworkTile
                           : root.kind === "equalizer" ? equalizerWing
                           : root.kind === "timer" ? timerWing : null
            // A new kind arrives with a fade, and a scale from the housing's side unless motion
            // is reduced; the content leaves at once.
            onLoaded: {
                if (!item)
                    return
                appear.stop()
                appear.start()
            }
        }

        ParallelAnimation {
            id: appear
            NumberAnimation {
                target: content; property: "opacity"; from: 0; to: 1
                duration: root.reduceMotion ? 140 : 240; easing.type: Easing.OutQuad
            }
            NumberAnimation {
                target: content; property: "scale"; from: root.reduceMotion ? 1 : 0.55; to: 1
                duration: root.reduceMotion ? 0 : 240; easing.type: Easing.OutQuad
            }
        }

        Rectangle {
            objectName: "wingBrightness"
            anchors.fill: parent
            color: "white"
            opacity: root.brightness
            radius: 4
            Behavior on opacity { NumberAnimation { duration: 110 } }
        }
    }

    Component {
        id: artworkTile
        NotchArtworkView {
            presentation: root.presentation
            side: root.contentSize.width
            reduceMotion: root.reduceMotion
        }
    }
    Component {
        id: equalizerWing
        NotchEqualizerView {
            styleName: "wing"
            reduceMotion: root.reduceMotion
        }
    }
    Component {
        id: timerWing
        NotchTimerView {
            presentation: root.presentation
        }
    }
}
