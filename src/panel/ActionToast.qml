import QtQuick
import Zarn.Ui

// The capsule that shows an announcement near the bottom of the panel. It fades in and out with a
// small rise, keeps showing its last text while it fades out, and never takes the pointer: clicks
// reach the views beneath it. It is drawn opaque, so that it reads over any page, and it steps
// aside while the pointer moves over it, so that what it covers (a page's bottom row of buttons)
// can be seen and pressed. A pointer that rests where the capsule appears does not hide it: the
// announcement is still read.
Item {
    id: root

    // The announcement on show; null while none is.
    property var message: null
    readonly property bool shown: message !== null && message !== undefined
    // The text drawn: the last announcement, kept while the capsule fades out.
    property string text
    // True once the pointer has moved over the capsule, since it appeared or since the pointer
    // came onto it.
    property bool stepsAside: false
    // Where the pointer was first seen over the capsule; x < 0 while it is not over it.
    property point restingAt: Qt.point(-1, -1)

    // A new announcement shows, even under a pointer that rests where it appears.
    function showAgain() {
        stepsAside = false
        restingAt = pointer.hovered ? pointer.point.scenePosition : Qt.point(-1, -1)
    }
    onMessageChanged: {
        if (message !== null && message !== undefined) {
            text = message
            showAgain()
        }
    }
    // False until the capsule is made: one made for an announcement already on show enters as the
    // others do, from nothing.
    property bool entered: false
    Component.onCompleted: {
        if (shown)
            text = message
        entered = true
    }

    implicitWidth: label.implicitWidth + 28
    implicitHeight: label.implicitHeight + 16
    opacity: appear.value
    visible: shown || opacity > 0.01

    // Only looks at the pointer: presses and clicks go to what lies beneath.
    HoverHandler {
        id: pointer
        objectName: "toastHover"
        onHoveredChanged: {
            root.stepsAside = false
            root.restingAt = hovered ? point.scenePosition : Qt.point(-1, -1)
        }
        onPointChanged: {
            if (!hovered)
                return
            if (root.restingAt.x < 0)
                root.restingAt = point.scenePosition
            else if (Math.abs(point.scenePosition.x - root.restingAt.x) + Math.abs(point.scenePosition.y - root.restingAt.y) > 1)
                root.stepsAside = true
        }
    }
    MotionValue {
        id: appear
        objectName: "toastAppear"
        target: root.shown && root.entered && !root.stepsAside ? 1 : 0
        curve: Motion.content
    }
    transform: Translate { y: Motion.usesTranslation ? (1 - appear.value) * 8 : 0 }

    ContinuousRect {
        objectName: "toastFill"
        anchors.fill: parent
        capsule: true
        color: PanelPalette.solidGrey12
        borderColor: PanelPalette.outline
        borderWidth: 1
    }
    Text {
        id: label
        objectName: "toastText"
        anchors.centerIn: parent
        text: root.text
        font: Fonts.system(11.5, Font.Medium)
        color: PanelPalette.primaryText
    }
}
