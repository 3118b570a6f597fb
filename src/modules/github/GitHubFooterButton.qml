import QtQuick
import Zarn.Ui

// The small capsule button of the GitHub page: a symbol and a title, tertiary at rest, primary on a
// faint capsule under the pointer. Always at its ideal size.
Pressable {
    id: root

    property string title
    property string symbol

    pressedScale: 0.95
    hitShape: capsule
    label: title
    implicitWidth: row.implicitWidth + 14
    implicitHeight: 20
    width: implicitWidth
    height: implicitHeight

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }
    readonly property color ink: PanelPalette.blend(PanelPalette.white(0.3), PanelPalette.white(0.92), light.value)

    ContinuousRect {
        id: capsule
        objectName: "footerCapsule"
        width: root.width
        height: root.height
        capsule: true
        color: PanelPalette.white(0.1 * light.value)
    }
    Row {
        id: row
        x: 7
        height: root.height
        spacing: 4
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 9
            color: root.ink
        }
        Text {
            objectName: "footerTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Fonts.system(10.5, Font.Medium)
            color: root.ink
            maximumLineCount: 1
        }
    }
}
