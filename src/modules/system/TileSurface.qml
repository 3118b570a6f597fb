import QtQuick
import Zarn.Ui

// Every tile's plate: lit (white, dark ink) when on, faint otherwise, a little brighter under the
// pointer. The content lays itself out in it and takes `ink` for its symbols and texts.
Item {
    id: root

    default property alias content: body.data
    property bool isOn: false
    property bool isHovered: false
    readonly property color ink: PanelPalette.blend(PanelPalette.primaryText, PanelPalette.ink, lit.value)
    readonly property alias shape: plate

    MotionValue { id: lit; target: root.isOn ? 1 : 0; curve: Motion.pop }
    MotionValue { id: light; target: root.isHovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: plate
        objectName: "tilePlate"
        anchors.fill: parent
        radius: 12
        color: PanelPalette.blend(PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value),
                                  PanelPalette.primaryText, lit.value)
    }
    Item {
        id: body
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
    }
}
