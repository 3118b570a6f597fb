import QtQuick
import Zarn.Ui
import Zarn.System

// A thin level slider: a 4-point track, its fill and a round knob that grows while dragged. A
// press jumps to the pressed point and every move writes the new fraction (0…1) through `moved`.
Item {
    id: root

    // The fraction shown, 0 to 1.
    property real value: 0
    readonly property bool isDragging: drag.pressed
    readonly property real fillLength: Math.max(0, Math.min(1, value)) * width
    signal moved(real fraction)

    implicitHeight: 22
    Accessible.role: Accessible.Slider
    Accessible.name: qsTr("Volume")
    Accessible.description: QuickSettings.levelOfFraction(value) + " %"

    MotionValue { id: knobSize; target: root.isDragging ? 18 : 12; curve: Motion.toggle }

    ContinuousRect {
        objectName: "sliderTrack"
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        height: 4
        capsule: true
        color: PanelPalette.white13
    }
    ContinuousRect {
        objectName: "sliderFill"
        anchors.verticalCenter: parent.verticalCenter
        width: root.fillLength
        height: 4
        capsule: true
        color: PanelPalette.primaryText
    }
    Rectangle {
        objectName: "sliderKnob"
        x: root.fillLength - width / 2
        anchors.verticalCenter: parent.verticalCenter
        width: knobSize.value
        height: width
        radius: width / 2
        color: PanelPalette.primaryText
        Rectangle {
            z: -1
            x: 0
            y: 1
            width: parent.width
            height: parent.height
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.35)
        }
    }
    MouseArea {
        id: drag
        objectName: "sliderArea"
        anchors.fill: parent
        onPressed: mouse => root.moved(QuickSettings.sliderFraction(mouse.x, root.width))
        onPositionChanged: mouse => { if (pressed) root.moved(QuickSettings.sliderFraction(mouse.x, root.width)) }
    }
}
