import QtQuick
import Zarn.Ui

// A small capsule button under an answer: a symbol and a title.
Pressable {
    id: root

    property string title
    property string symbol

    implicitWidth: row.implicitWidth + 18
    implicitHeight: row.implicitHeight + 10
    hitShape: capsule
    label: title

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: capsule
        width: root.width
        height: root.height
        capsule: true
        color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, hover.value)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        readonly property color tint: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, hover.value)
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 11
            color: row.tint
        }
        Text {
            objectName: "pillTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Fonts.system(11, Font.Medium)
            color: row.tint
        }
    }
}
