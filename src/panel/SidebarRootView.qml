import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Registry
import Zarn.FaceLockViews

// The panel body inside the panel window: a dark shape fixed to the screen edge that grows out of
// a small bar (or the camera housing) into the full panel when revealed and lands back into it
// when dismissed. Inside it, the page header and the open page, or the home page. The window keeps
// the bleed free around the body. All state comes from the presentation.
Item {
    id: root

    required property SidebarPresentation presentation
    required property ModuleRegistry registry
    // The trigger edge: PanelEdge.Bottom or PanelEdge.Top.
    required property int edge
    // The home page's view and its further properties (see PanelPageArea).
    property url homeView
    property var homeProperties: ({})
    // The view laid over the content while files are dragged onto the panel; it gets the
    // presentation. Empty: nothing is laid over.
    property url dropTargetView
    // The view that stands in for everything while no session exists and the user has not chosen
    // to go on without an account, and its further properties; it gets the presentation too.
    property url signInView
    property var signInProperties: ({})
    readonly property bool gated: presentation.showsSignIn && signInView.toString() !== ""
    // Set by the window: false lets the open page's view go while the panel is hidden (see
    // PanelPageArea.keepsPage).
    property bool keepsPageView: true
    // Whether an open page's view is made.
    readonly property bool holdsPageView: pageArea.holdsPage

    // Read by every view below through PanelScope.isRevealed.
    readonly property bool panelIsRevealed: presentation.isRevealed

    readonly property bool atTop: edge === PanelEdge.Top
    readonly property bool revealed: presentation.isRevealed
    readonly property real availableWidth: Math.max(0, width - 112)
    readonly property real availableHeight: Math.max(0, height - 56)
    readonly property real camera: presentation.cameraHeight
    readonly property var collapsed: {
        presentation.cameraWidth
        presentation.cameraHeight
        return presentation.collapsedShape(edge)
    }
    // The panel's background gradient and edge light show only on a revealed body that is not
    // joined to a camera housing.
    readonly property bool plainBody: revealed && camera === 0
    // The open module: none while arranging, or when the id names no module.
    readonly property ZarnModule openModule: {
        registry.modules
        registry.pages
        if (presentation.isArranging || presentation.openModuleID === "")
            return null
        return registry.moduleWithID(presentation.openModuleID)
    }

    anchors.fill: parent

    // 0 collapsed, 1 revealed: size, corners, offset and gradient follow it.
    MotionValue {
        id: body
        objectName: "bodyMotion"
        target: 0
    }
    // The content's opacity, 0 … 1.
    MotionValue {
        id: content
        objectName: "contentMotion"
        target: 0
    }
    // The revealed body's height follows the home height smoothly.
    MotionValue {
        id: targetHeight
        objectName: "depthMotion"
        curve: Motion.expand
        target: root.presentation.targetHeight
    }
    onRevealedChanged: {
        // Curves first, so the new targets move with the motion of this direction.
        body.curve = revealed ? Motion.reveal : Motion.dismiss
        content.curve = revealed ? Motion.unveil : Motion.content
        body.target = revealed ? 1 : 0
        content.target = revealed ? 1 : 0
    }
    Component.onCompleted: {
        body.target = revealed ? 1 : 0
        body.snap()
        content.target = revealed ? 1 : 0
        content.snap()
    }

    function mix(a, b, t) { return a + (b - a) * t }

    // The body, its background gradient and its edge light, painted as one shape: the body is
    // repainted at every frame while it grows, and one painting costs a third of three. The edge
    // light is the glow gradient seen through a one-point stroke along the body's shape.
    PanelBody {
        id: panelBody
        objectName: "panelBody"
        // Only the body is the panel: help bubbles stay inside it, not in the bleed around it.
        readonly property bool keepsTipsInside: true

        progress: body.value
        collapsed: root.collapsed
        openWidth: root.availableWidth
        openHeight: Math.min(targetHeight.value + root.camera, root.availableHeight)
        area: Qt.size(root.width, root.height)
        atTop: root.atTop
        camera: root.camera
        shape: bodyShape

        ContinuousRect {
            id: bodyShape
            objectName: "bodyShape"
            anchors.fill: parent
            borderWidth: 1
        }

        // Where the content block is centred in the body (Qt Quick's anchors round the centres).
        Item {
            anchors.fill: parent
            Item {
                id: blockPlace
                width: contentBlock.width
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }

    // The content block, clipped to the body while it grows and shrinks. It is placed where
    // the body places it, but held by the clip rather than by the body: at each frame of the
    // slide only the clip and the block's own place change, not every place the block holds.
    FrameClip {
        id: clipper
        objectName: "contentClip"
        anchors.fill: parent
        frame: panelBody
        // Help bubbles stay inside the body.
        readonly property bool keepsTipsInside: true
        readonly property Item tipsArea: panelBody

        Item {
            id: contentBlock
            objectName: "contentBlock"
            width: root.availableWidth
            height: Math.min(root.availableHeight - root.camera, targetHeight.value)
            // Centred in the body as an anchor centres it, against the edge, below the housing at the
            // top, while the body grows and shrinks. The renderer adds up the places of the items it
            // draws in single precision: the body's and the block's in it are added as it would have,
            // so that the content lands on the same pixels. The sum is kept in single precision too:
            // in double it differs by a millionth of a point from one frame of the slide to the next
            // where the renderer sees the same place, and each such move has it walk the whole
            // content again.
            x: Math.fround(Math.fround(panelBody.x) + Math.fround(blockPlace.x))
            y: Math.fround(Math.fround(panelBody.y) + Math.fround(root.atTop ? root.camera : panelBody.height - height))
            opacity: content.value
            // Hidden content waits slightly shrunk towards the edge, unless motion is reduced.
            // Not on the software renderer: the home's rows arrive with motions of their own,
            // so the content changes at every frame of a reveal, and scaling it there means
            // painting it into a layer and that layer again, smoothed, at every frame.
            scale: Motion.usesTranslation && GraphicsInfo.api !== GraphicsInfo.Software
                   ? root.mix(0.94, 1, content.value) : 1
            transformOrigin: root.atTop ? Item.Top : Item.Bottom

            // Everything in the panel, covered while the face lock keeps the panel locked.
            FaceLockPanelGate {
                objectName: "panelGate"
                anchors.fill: parent
                presentation: root.presentation

                Column {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 12
                    visible: !root.gated

                    PanelPageHeader {
                        objectName: "pageHeader"
                        width: parent.width
                        visible: root.openModule !== null
                        presentation: root.presentation
                        module: root.openModule
                    }

                    PanelPageArea {
                        id: pageArea
                        objectName: "pageArea"
                        width: parent.width
                        height: parent.height - (root.openModule !== null ? 32 + parent.spacing : 0)
                        presentation: root.presentation
                        registry: root.registry
                        module: root.openModule
                        homeView: root.homeView
                        homeProperties: root.homeProperties
                        keepsPage: root.keepsPageView
                    }
                }

                // The sign-in view in place of the content while the account's gate is closed.
                Loader {
                    id: signInLayer
                    objectName: "signInLayer"
                    anchors.fill: parent
                    anchors.margins: 8
                    active: root.gated
                    function load() {
                        setSource(root.signInView, Object.assign({ presentation: root.presentation }, root.signInProperties))
                    }
                    onActiveChanged: if (active) load()
                    Component.onCompleted: if (active) load()
                }
                // The drop target, over the content while files are dragged onto the panel.
                Loader {
                    id: dropLayer
                    objectName: "dropLayer"
                    anchors.fill: parent
                    active: root.presentation.isFileDropActive && root.dropTargetView.toString() !== ""
                    onActiveChanged: if (active) setSource(root.dropTargetView, { presentation: root.presentation })
                    Component.onCompleted: if (active) setSource(root.dropTargetView, { presentation: root.presentation })
                }
                // The conversations to send a waiting item to, over everything else. Built when an
                // item waits, and kept until it has faded out.
                Loader {
                    id: pickerLayer
                    objectName: "pickerLayer"
                    anchors.fill: parent
                    // Whether the picker made still shows.
                    property bool itemShows: false
                    active: root.presentation.quickActions !== null
                            && (root.presentation.quickActions.hasPendingShare || itemShows)
                    onLoaded: itemShows = item.visible
                    sourceComponent: RecipientPicker {
                        objectName: "recipientPicker"
                        actions: root.presentation.quickActions
                    }
                    Connections {
                        target: pickerLayer.item
                        function onVisibleChanged() { pickerLayer.itemShows = pickerLayer.item !== null && pickerLayer.item.visible }
                    }
                }
                // The announcement on show, above the panel's bottom. Built when there is one, and
                // kept until it has faded out.
                Loader {
                    id: toastLayer
                    objectName: "toastLayer"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 10
                    // Whether the capsule made still shows.
                    property bool itemShows: false
                    active: root.presentation.quickActions !== null
                            && (root.presentation.quickActions.lastResult !== undefined
                                && root.presentation.quickActions.lastResult !== null || itemShows)
                    onLoaded: itemShows = item.visible
                    sourceComponent: ActionToast {
                        objectName: "actionToast"
                        message: root.presentation.quickActions.lastResult
                    }
                    Connections {
                        target: toastLayer.item
                        function onVisibleChanged() { toastLayer.itemShows = toastLayer.item !== null && toastLayer.item.visible }
                    }
                }
            }
        }
    }

    // The reveal's sweep of light, over the content.
    Item {
        x: panelBody.x
        y: panelBody.y
        width: panelBody.width
        height: panelBody.height

        OneShotSheen {
            objectName: "revealSheen"
            anchors.fill: parent
            trigger: root.revealed
            shouldFire: function(value) { return value === true }
            duration: 0.62
            intensity: 0.14
            band: 0.5
            delay: 0.05
            blurred: false
        }
    }
}
