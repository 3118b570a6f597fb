import QtQuick
import Zarn.Ui
import Zarn.NimboPlus

// One palette's button in the palette strip: a striped swatch over its name. The current palette's
// swatch has a white ring; the swatch grows a little while hovered or current.
Pressable {
    id: root

    property string name
    property var swatches: []
    property bool isActive: false
    // False while the chip lies outside its strip's view: it keeps its size but draws nothing.
    property bool drawn: true

    implicitWidth: Math.max(40, title.implicitWidth)
    implicitHeight: 22 + 4 + title.implicitHeight
    pressedScale: 0.94
    label: name

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }
    MotionValue { id: active; target: root.isActive ? 1 : 0; curve: Motion.pop }

    Item {
        objectName: "chipSwatch"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 40
        height: 22
        visible: root.drawn
        scale: 1 + 0.06 * Math.max(hover.value, active.value)
        PaletteSwatch {
            anchors.fill: parent
            cornerRadius: 6
            colors: root.swatches
        }
        ContinuousRect {
            objectName: "chipRing"
            visible: active.value > 0.001
            anchors.fill: parent
            radius: 6
            color: "transparent"
            borderWidth: 1.5
            borderColor: PanelPalette.white(active.value)
        }
    }
    Text {
        id: title
        objectName: "chipName"
        visible: root.drawn
        anchors.horizontalCenter: parent.horizontalCenter
        y: 26
        text: root.name
        font: Fonts.system(9.5, root.isActive ? Font.DemiBold : Font.Normal)
        color: root.isActive ? PanelPalette.primaryText : PanelPalette.tertiaryText
    }
}
