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
    readonly property bool hovered: area.containsMouse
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
    }
    // The area's hover ends when the pointer leaves the window, even a hover the window never gave
    // it (the area shown again under the place the pointer last crossed the window).
    HoverRelease { area: area }

    Item {
        id: body
        objectName: "pressableBody"
        anchors.fill: parent
        scale: press.value
    }
}
