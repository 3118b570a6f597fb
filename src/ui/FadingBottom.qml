import QtQuick
import Zarn.Ui

// Shows its content fully down to `fadeHeight` points above the bottom, then fades it out across
// those last points. The software renderer has no masks: there content that lies on the panel
// (`fadesIntoPanel`) fades under a gradient into the panel's colour, and other content stays fully
// visible.
Item {
    id: root

    default property alias content: body.data
    // The length of the fade in points; 0 leaves the content untouched.
    property real fadeHeight: 16
    // The content lies on the panel's ground: without masks, a gradient into the panel's colour
    // near its bottom edge covers the last points instead.
    property bool fadesIntoPanel: false

    // Until the item is in a window its renderer reads Unknown: the mask waits for it, so that the
    // software renderer never loads the effects' module (and its shader compiler) for nothing.
    readonly property bool masks: fadeHeight > 0 && GraphicsInfo.api !== GraphicsInfo.Software
                                  && GraphicsInfo.api !== GraphicsInfo.Unknown

    Item {
        id: body
        // Read by the effect.
        readonly property Item fadeMask: mask
        anchors.fill: parent
        layer.enabled: root.masks
        layer.effect: root.masks ? Qt.createComponent("FadeMaskEffect.qml") : null
    }
    Item {
        id: mask
        anchors.fill: parent
        visible: false
        layer.enabled: root.masks
        Column {
            anchors.fill: parent
            Rectangle { width: parent.width; height: Math.max(0, parent.height - root.fadeHeight); color: "black" }
            Rectangle {
                width: parent.width
                height: Math.min(root.fadeHeight, parent.height)
                gradient: Gradient {
                    GradientStop { position: 0; color: "black" }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }
    }
    Rectangle {
        id: fadeCover
        objectName: "fadeCover"
        readonly property color ground: PanelPalette.layered(PanelPalette.black, PanelPalette.panelSheen, 1).bottom
        visible: root.fadesIntoPanel && !root.masks && root.fadeHeight > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(root.fadeHeight, root.height)
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(fadeCover.ground.r, fadeCover.ground.g, fadeCover.ground.b, 0) }
            GradientStop { position: 1; color: fadeCover.ground }
        }
    }
}
