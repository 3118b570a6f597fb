import QtQuick
import Zarn.Ui

// Makes any content a button whose only feedback is a quick shrink while held down, springing back
// on release. Colours, hover highlights and shapes stay the content's business; the hit area is
// `hitShape` when given (a capsule, a circle), the whole item otherwise.
Item {
    id: root

    default property alias content: body.data
    // Scale of the content while pressed; 1 shows nothing.
    property real pressedScale: 0.96
    // False: clicks do not call `clicked`, but the press still shows.
    property bool actionEnabled: true
    // False: not a button at all; presses go to whatever lies below.
    property bool takesPresses: true
    // An item whose shape takes the clicks (usually the content's ContinuousRect).
    property Item hitShape: null
    // The accessible name of the button.
    property string label
    // True while the pointer is on the button, as the window's hover delivery says: it lets go when
    // the pointer leaves the window. The mouse area's own hover doesn't: an area shown again (the
    // search closing, a reveal) takes it from the last place Qt saw the pointer, which may lie in
    // this window long after the pointer left it, and keeps it until the pointer passes over it.
    readonly property bool hovered: hover.hovered
    readonly property bool pressed: area.pressed

    signal clicked()

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (actionEnabled) root.clicked()

    MotionValue {
        id: press
        target: area.pressed ? root.pressedScale : 1
        curve: Motion.toggle
    }

    // Behind the content: a control inside it (a button on a card) takes its own clicks, and
    // everything else of the content is the button.
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: root.takesPresses
        hoverEnabled: true
        containmentMask: root.hitShape
        onClicked: if (root.actionEnabled) root.clicked()

        // Within the hit shape, as the area is.
        HoverHandler {
            id: hover
            enabled: root.takesPresses
        }
    }

    Item {
        id: body
        objectName: "pressableBody"
        anchors.fill: parent
        scale: press.value
    }
}
