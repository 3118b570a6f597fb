import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Notch

// The small black indicator at the edge the panel comes from: a band along the bottom or top edge,
// or, beside a camera housing, a notch that hugs it and grows wings. It shows the start-up sweep,
// the swell of an armed edge, music playing, a focus session and a waiting update, and takes no
// click at all. It fills its window.
Item {
    id: root

    required property EdgeNotchPresentation presentation
    // PanelEdge.Bottom or PanelEdge.Top.
    property int edge: PanelEdge.Bottom
    // The camera housing's size in points; an empty size draws the band instead.
    property size fusedCamera: Qt.size(0, 0)
    // {left, right, height} beside the housing, or null.
    property var wingRoom: null
    // The frame (y-up) of this view's screen, or null.
    property var screenFrame: null
    property bool reduceMotion: Motion.reduceMotion

    readonly property bool isFused: fusedCamera.width > 0 || fusedCamera.height > 0
    readonly property bool atTop: edge === PanelEdge.Top
    readonly property bool appeared: presentation.hasAppeared || reduceMotion
    // Covered or landing: on the panel's screen, or on every screen while either is unknown.
    readonly property bool covering: {
        const state = presentation.state
        if (state !== "covered" && state !== "landing")
            return false
        const panel = presentation.panelScreen
        if (panel === null || panel === undefined || screenFrame === null || screenFrame === undefined)
            return true
        return panel.x === screenFrame.x && panel.y === screenFrame.y
            && panel.width === screenFrame.width && panel.height === screenFrame.height
    }
    readonly property bool swells: presentation.state === "armed" || (presentation.holdsSwell && covering)
    readonly property bool equalizerShows: presentation.showsPlaying && !presentation.isConserving
    readonly property bool isArmed: presentation.state === "armed"
    readonly property size bandSize: NotchLayout.bandSize(edge)

    enabled: false

    // MARK: - Band

    Item {
        id: band
        objectName: "band"
        visible: !root.isFused
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.atTop ? 0 : root.height - height
        width: Math.max(0, grow.value)
        height: root.bandSize.height
        transform: Scale {
            origin.x: band.width / 2
            origin.y: root.atTop ? 0 : band.height
            xScale: 1 + 0.05 * swell.value
            yScale: 1 + 1.1 * swell.value
        }

        MotionValue {
            id: grow
            target: root.appeared ? root.bandSize.width : 0
            curve: Motion.reveal
        }
        MotionValue {
            id: swell
            objectName: "swellMotion"
            target: root.swells ? 1 : 0
            curve: Motion.pop
        }

        // Designed for the bottom edge and turned over for the top.
        Item {
            id: bandBody
            anchors.fill: parent
            rotation: root.atTop ? 180 : 0

            ContinuousRect {
                objectName: "bandShape"
                anchors.fill: parent
                color: "black"
                topLeftRadius: 20
                topRightRadius: 20
            }

            Item {
                anchors.fill: parent
                clip: true

                Loader {
                    anchors.fill: parent
                    active: root.presentation.isLoading
                    sourceComponent: LoadingSweep {}
                }
                FocusLine {
                    objectName: "bandFocusLine"
                    anchors.fill: parent
                    visible: opacity > 0
                    opacity: root.presentation.showsFocus ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    progress: root.presentation.focusProgress
                }
                NotchEqualizerView {
                    objectName: "bandEqualizer"
                    anchors.centerIn: parent
                    width: 30
                    height: 6
                    visible: opacity > 0
                    opacity: root.equalizerShows ? 1 : 0
                    scale: root.equalizerShows ? 1 : 0.6
                    transformOrigin: Item.Bottom
                    styleName: "indicator"
                    reduceMotion: root.reduceMotion
                    rendersStill: root.reduceMotion
                    Behavior on opacity {
                        NumberAnimation {
                            duration: root.equalizerShows ? 250 : 900
                            easing.type: root.equalizerShows ? Easing.OutQuad : Easing.InOutQuad
                        }
                    }
                    Behavior on scale { NumberAnimation { duration: 900; easing.type: Easing.InOutQuad } }
                }
            }

            // The rim: a light edge on the rounded side, once launch has settled.
            ContinuousRect {
                objectName: "bandRim"
                anchors.fill: parent
                topLeftRadius: 20
                topRightRadius: 20
                color: "transparent"
                borderGradient: PanelPalette.notchSheen
                borderWidth: 1
                opacity: root.presentation.isLoading ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 200 } }
            }

            OneShotSheen {
                anchors.fill: parent
                trigger: root.presentation.acknowledgements
                shouldFire: function(value) { return !root.presentation.isLoading }
                duration: 0.5
                intensity: 0.5
                band: 0.3
                delay: 0
                blurred: true
            }

            // The armed ring.
            ContinuousRect {
                objectName: "armedRing"
                anchors.fill: parent
                topLeftRadius: 20
                topRightRadius: 20
                color: "transparent"
                borderColor: PanelPalette.white(0.92 * 0.65)
                borderWidth: 1
                opacity: root.isArmed && !root.presentation.isLoading ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
            }
        }
    }

    // MARK: - Fused notch

    Loader {
        id: fusedLoader
        anchors.fill: parent
        active: root.isFused
        sourceComponent: fusedComponent
    }

    Component {
        id: fusedComponent

        Item {
            id: fused
            readonly property var wings: root.covering || root.presentation.showsWings
                                         ? { "left": root.presentation.leftWing, "right": root.presentation.rightWing }
                                         : { "left": "", "right": "" }
            readonly property var silhouette: NotchLayout.silhouette(root.fusedCamera, wings.left, wings.right,
                                                                     root.wingRoom)
            readonly property bool hasWings: silhouette.leftWing !== "" || silhouette.rightWing !== ""
            readonly property size size: NotchLayout.fusedSize(root.fusedCamera, silhouette.left, silhouette.right,
                                                               hasWings, root.appeared)

            Item {
                id: notch
                objectName: "fusedNotch"
                width: Math.max(0, fusedWidth.value)
                height: fused.size.height
                y: 0
                x: (root.width - width) / 2 + (root.appeared ? (fused.silhouette.right - fused.silhouette.left) * 0.5 : 0)
                transform: Scale {
                    origin.x: notch.width / 2
                    origin.y: 0
                    xScale: 1 + 0.06 * fusedSwell.value
                    yScale: 1 + 0.06 * fusedSwell.value
                }

                MotionValue {
                    id: fusedWidth
                    target: fused.size.width
                    // No animation while the panel covers this screen.
                    enabled: !root.covering
                    curve: fused.hasWings ? Motion.reveal : Motion.dismiss
                }
                MotionValue {
                    id: fusedSwell
                    target: root.swells ? 1 : 0
                    curve: Motion.pop
                }

                ContinuousRect {
                    objectName: "fusedShape"
                    anchors.fill: parent
                    color: "black"
                    bottomLeftRadius: 12
                    bottomRightRadius: 12
                }

                Item {
                    anchors.fill: parent
                    clip: true

                    Loader {
                        anchors.fill: parent
                        active: root.presentation.isLoading
                        sourceComponent: LoadingSweep {}
                    }
                    NotchEqualizerView {
                        objectName: "fusedEqualizer"
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 5
                        visible: opacity > 0
                        opacity: !fused.hasWings && root.equalizerShows ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                        styleName: "indicator"
                        reduceMotion: root.reduceMotion
                        rendersStill: root.reduceMotion
                    }
                    FocusLine {
                        objectName: "fusedFocusLine"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 5
                        visible: opacity > 0
                        opacity: !fused.hasWings && root.presentation.showsFocus ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                        progress: root.presentation.focusProgress
                    }
                    Row {
                        objectName: "wingRow"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 0
                        NotchWingSlot {
                            objectName: "leftWing"
                            presentation: root.presentation
                            silhouette: fused.silhouette
                            side: "left"
                            showsContent: !root.covering
                            reduceMotion: root.reduceMotion
                        }
                        Item {
                            width: root.fusedCamera.width + 20
                            height: fused.silhouette.band
                        }
                        NotchWingSlot {
                            objectName: "rightWing"
                            presentation: root.presentation
                            silhouette: fused.silhouette
                            side: "right"
                            showsContent: !root.covering
                            reduceMotion: root.reduceMotion
                        }
                    }
                }

                OneShotSheen {
                    anchors.fill: parent
                    trigger: root.presentation.acknowledgements
                    shouldFire: function(value) { return !root.presentation.isLoading }
                    duration: 0.5
                    intensity: 0.5
                    band: 0.3
                    delay: 0
                    blurred: true
                }
            }
        }
    }

    // MARK: - Update badge

    UpdateNotchBadge {
        objectName: "updateBadge"
        readonly property bool shown: root.presentation.showsUpdateBadge && !root.isFused
        x: root.width / 2 + NotchLayout.badgeOffset(root.edge) - width / 2
        y: (root.height - height) / 2
        visible: opacity > 0
        opacity: shown ? 1 : 0
        scale: shown ? 1 : 0.4
        Behavior on opacity { NumberAnimation { duration: 180 } }
        Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutBack } }
    }
}
