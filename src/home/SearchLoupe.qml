import QtQuick
import Zarn.Home
import Zarn.Ui

// The top row's search button: a magnifying glass in a circular pill that grows a little while
// hovered.
Pressable {
    id: root

    property bool sitsOnBar: false

    pressedScale: 0.85
    hitShape: pill
    label: qsTr("Chercher")
    width: 26
    height: 26
    HoverTip {
        text: root.label
        hovered: root.hovered
    }

    MotionValue { id: grow; target: root.hovered ? 1.08 : 1; curve: Motion.pop }
    PillBackground {
        id: pill
        sitsOnBar: root.sitsOnBar
        fill: root.hovered ? PanelPalette.surfaceRaised : "transparent"
        scale: grow.value
    }
    Symbol {
        anchors.centerIn: pill
        name: "magnifyingglass"
        size: 12
        scale: grow.value
        color: root.hovered ? PanelPalette.primaryText : PanelPalette.secondaryText
    }
}
