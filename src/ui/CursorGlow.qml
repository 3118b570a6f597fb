import QtQuick
import Zarn.Ui

// A soft glow under the pointer while it moves over the item it covers (anchors.fill a card),
// clipped to the card's rounded corners. Takes no clicks; reduced motion hides it.
Item {
    id: root

    property real cornerRadius: 14
    property real intensity: 0.055
    property real radius: 110
    // The pointer's position in this item, or undefined while it is elsewhere.
    readonly property var location: hover.hovered ? hover.point.position : undefined

    HoverHandler { id: hover }

    GlowLayer {
        objectName: "glow"
        anchors.fill: parent
        visible: opacity > 0
        opacity: root.location !== undefined && !Motion.reduceMotion ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
        center: root.location !== undefined ? root.location : Qt.point(0, 0)
        glowRadius: root.radius
        intensity: root.intensity
        cornerRadius: root.cornerRadius
    }
}
