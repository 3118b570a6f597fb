import QtQuick
import Zarn.Ui

// One labelled source pill of the page's picker. The selected pill's capsule is the picker's one
// sliding capsule, drawn behind the pills.
Pressable {
    id: root

    property string title
    property bool isSelected: false

    pressedScale: 0.95
    hitShape: shape
    label: title
    implicitWidth: text.implicitWidth + 18
    implicitHeight: text.implicitHeight + 8

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    Item { id: shape; anchors.fill: parent }
    Text {
        id: text
        objectName: "pillTitle"
        anchors.centerIn: parent
        text: root.title
        font: Fonts.system(10.5, Font.DemiBold, Fonts.Rounded)
        color: root.isSelected ? PanelPalette.grey(0.08)
                               : PanelPalette.blend(PanelPalette.white(0.45), PanelPalette.white(0.92), light.value)
    }
}
