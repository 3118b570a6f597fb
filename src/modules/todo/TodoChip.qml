import QtQuick
import Zarn.Ui
import Zarn.Home

// A toggle chip: a capsule 20 points high with an optional symbol and a title, accent when on.
Pressable {
    id: root

    property string title
    property string symbol
    property bool isOn: false

    pressedScale: 0.94
    hitShape: capsule
    label: title
    Accessible.checked: isOn
    implicitWidth: row.implicitWidth + 14
    implicitHeight: 20
    width: implicitWidth
    height: implicitHeight

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }
    MotionValue { id: on; target: root.isOn ? 1 : 0; curve: Motion.toggle }

    readonly property color ink: PanelPalette.blend(PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value),
                                                    PanelPalette.ink, on.value)

    ContinuousRect {
        id: capsule
        objectName: "chipCapsule"
        width: root.width
        height: root.height
        capsule: true
        color: PanelPalette.blend(PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value),
                                  HomeColors.accentCream, on.value)
    }
    Row {
        id: row
        x: 7
        height: root.height
        spacing: 3
        Symbol {
            visible: root.symbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 8.5
            color: root.ink
        }
        Text {
            objectName: "chipTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Fonts.system(10.5, Font.DemiBold, Fonts.Rounded)
            color: root.ink
            maximumLineCount: 1
        }
    }
}
