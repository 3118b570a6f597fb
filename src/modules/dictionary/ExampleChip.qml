import QtQuick
import Zarn.Ui

// An example query on a capsule; a click hands it to the page.
Pressable {
    id: root

    property string text

    signal picked(string text)

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 12
    hitShape: capsule
    label: text
    onClicked: root.picked(root.text)

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: capsule
        width: root.width
        height: root.height
        capsule: true
        color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, hover.value)
    }
    Text {
        id: label
        objectName: "exampleText"
        anchors.centerIn: parent
        text: root.text
        font: Fonts.system(11.5, Font.Medium, Fonts.Rounded)
        color: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, hover.value)
    }
}
