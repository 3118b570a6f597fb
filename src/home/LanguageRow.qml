import QtQuick
import Zarn.Home
import Zarn.Ui

// One language of the drop-down: flag, name in its own language, and a checkmark on the current one.
Pressable {
    id: root

    // {code, flag, name}
    required property var language
    property bool isCurrent: false

    pressedScale: 0.98
    hitShape: fill
    height: 24
    label: language.name
    Accessible.selected: isCurrent

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: fill
        width: root.width
        height: root.height
        radius: 7
        color: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    Row {
        x: 8
        height: root.height
        spacing: 8
        ColourGlyphs {
            anchors.verticalCenter: parent.verticalCenter
            text: root.language.flag
            font: Fonts.system(14)
        }
        Text {
            objectName: "languageName"
            anchors.verticalCenter: parent.verticalCenter
            text: root.language.name
            font: Fonts.system(12, root.isCurrent ? Font.DemiBold : Font.Normal)
            color: PanelPalette.primaryText
        }
    }
    Symbol {
        objectName: "languageCheck"
        visible: root.isCurrent
        anchors.right: fill.right
        anchors.rightMargin: 8
        anchors.verticalCenter: fill.verticalCenter
        name: "checkmark"
        size: 10
        color: PanelPalette.primaryText
    }
}
