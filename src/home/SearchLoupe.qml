import QtQuick
import Zarn.Home
import Zarn.Ui

// The top row's search button: a magnifying glass in a circular pill.
Pressable {
    id: root

    property bool sitsOnBar: false

    pressedScale: 0.94
    hitShape: pill
    label: qsTr("Rechercher")
    width: 26
    height: 26

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }
    PillBackground {
        id: pill
        sitsOnBar: root.sitsOnBar
        fill: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    Symbol {
        anchors.centerIn: pill
        name: "magnifyingglass"
        size: 11
        color: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)
    }
}
