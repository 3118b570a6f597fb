import QtQuick
import Zarn.Ui
import Zarn.Panel

// The round back button of a module page: a chevron on a filled circle that brightens while the
// pointer is over it and shrinks a little while pressed.
Pressable {
    id: root

    pressedScale: 0.9
    hitShape: circle
    label: qsTr("Retour")
    width: 26
    height: 26

    MotionValue {
        id: hover
        target: root.hovered ? 1 : 0
        curve: Motion.hover
    }

    ContinuousRect {
        id: circle
        objectName: "backChevronCircle"
        anchors.fill: parent
        capsule: true
        color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, hover.value)
    }

    Symbol {
        objectName: "backChevronGlyph"
        anchors.centerIn: parent
        name: "chevron.left"
        size: 12
        color: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, hover.value)
    }
}
