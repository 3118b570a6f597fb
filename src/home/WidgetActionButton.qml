import QtQuick
import Zarn.Home
import Zarn.Ui

// The capsule action button of the widget pages: a symbol and a title, strong (light capsule, dark
// text) or plain (faint capsule, light text).
Pressable {
    id: root

    property string title
    property string symbol
    property bool isStrong: false

    pressedScale: 0.96
    hitShape: capsule
    label: title
    implicitWidth: row.implicitWidth + 22
    implicitHeight: 26
    width: implicitWidth
    height: implicitHeight

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    readonly property color ink: isStrong ? PanelPalette.ink
                                          : PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)

    ContinuousRect {
        id: capsule
        objectName: "actionCapsule"
        width: root.width
        height: root.height
        capsule: true
        color: root.isStrong ? PanelPalette.blend(PanelPalette.primaryText, HomeColors.accentCream, light.value)
                             : PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
    }
    Row {
        id: row
        x: 11
        height: root.height
        spacing: 5
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 10
            color: root.ink
        }
        Text {
            objectName: "actionTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Fonts.system(11.5, Font.DemiBold, Fonts.Rounded)
            color: root.ink
        }
    }
}
