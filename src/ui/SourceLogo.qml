import QtQuick
import Zarn.Ui

// One logo of a source switch: the application's icon, or a symbol when there is none.
Pressable {
    id: root

    property var face: ({ app: null, symbol: "questionmark", name: "" })
    property bool isSelected: false
    property bool isSlim: false

    readonly property bool lit: isSelected || hovered

    width: isSlim ? 22 : 28
    height: isSlim ? 17 : 22
    pressedScale: 0.9
    hitShape: shape
    label: face.name
    Accessible.selected: isSelected

    MotionValue { id: light; target: root.lit ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: shape
        anchors.fill: parent
        capsule: true
    }
    Item {
        anchors.fill: parent
        // Saturation 0.6 and opacity 0.45 when neither selected nor hovered.
        opacity: 0.45 + 0.55 * light.value
        AppIcon {
            visible: !!root.face.app
            anchors.centerIn: parent
            app: root.face.app
            size: root.isSlim ? 13 : 16
            saturation: 0.6 + 0.4 * light.value
        }
        Symbol {
            visible: !root.face.app
            anchors.centerIn: parent
            name: root.face.symbol
            size: root.isSlim ? 9 : 11
            color: PanelPalette.primaryText
        }
    }
}
