import QtQuick
import Zarn.Ui
import Zarn.Home

// The importance star: filled and accent when on; an off star shows only on an active row (or
// always, in the editor).
Pressable {
    id: root

    property bool isOn: false
    property bool isAlwaysVisible: false
    // The row around it is hovered, selected or edited.
    property bool isRowHovered: false

    pressedScale: 0.85
    hitShape: disc
    label: isOn ? qsTr("Retirer l'étoile") : qsTr("Marquer comme importante")
    width: 22
    height: 22
    implicitWidth: 22
    implicitHeight: 22
    readonly property bool shows: isOn || isAlwaysVisible || isRowHovered
    opacity: shows ? 1 : 0
    takesPresses: shows

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: disc
        width: 22
        height: 22
        capsule: true
        color: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    Symbol {
        objectName: "starSymbol"
        anchors.centerIn: disc
        name: root.isOn ? "star.fill" : "star"
        size: 10.5

        color: root.isOn ? HomeColors.accentCream : PanelPalette.blend(PanelPalette.tertiaryText, PanelPalette.primaryText, light.value)
    }
}
