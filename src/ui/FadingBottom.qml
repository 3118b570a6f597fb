import QtQuick
import Zarn.Ui

// Shows its content fully down to `fadeHeight` points above the bottom, then fades it out across
// those last points. The software renderer has no masks, so there the content stays fully visible.
Item {
    id: root

    default property alias content: body.data
    // The length of the fade in points; 0 leaves the content untouched.
    property real fadeHeight: 16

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
}
