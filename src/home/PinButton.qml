import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel

// The panel's pin in a circular pill: pinned, the panel stays open when the pointer leaves.
Pressable {
    id: root

    required property SidebarPresentation presentation
    property bool sitsOnBar: false
    readonly property bool pinned: presentation.isPinned

    pressedScale: 0.94
    hitShape: pill
    label: pinned ? qsTr("Détacher") : qsTr("Épingler")
    width: 26
    height: 26
    onClicked: presentation.isPinned = !presentation.isPinned

    MotionValue { id: light; target: root.hovered || root.pinned ? 1 : 0; curve: Motion.hover }
    PillBackground {
        id: pill
        sitsOnBar: root.sitsOnBar
        fill: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    Symbol {
        objectName: "pinSymbol"
        anchors.centerIn: pill
        name: root.pinned ? "pin.fill" : "pin"
        size: 11
        rotation: 45
        color: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)
    }
}
