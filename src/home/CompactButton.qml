import QtQuick
import Zarn.Home
import Zarn.Ui

// The arrange bar's small capsule button: strong (light capsule, dark text), muted (dim text, still
// acting) or plain.
Pressable {
    id: root

    property string title
    property string symbol
    property bool isStrong: false
    property bool isMuted: false

    pressedScale: 0.95
    hitShape: capsule
    label: title
    implicitWidth: row.implicitWidth + 18
    implicitHeight: 20
    width: implicitWidth
    height: implicitHeight

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    readonly property color ink: isStrong ? PanelPalette.ink
                               : isMuted ? PanelPalette.tertiaryText
                               : PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)

    ContinuousRect {
        id: capsule
        objectName: "compactCapsule"
        width: root.width
        height: root.height
        capsule: true
        color: root.isStrong ? PanelPalette.primaryText : PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    Row {
        id: row
        x: 9
        height: root.height
        spacing: 5
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 9
            color: root.ink
        }
        Text {
            objectName: "compactTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Fonts.system(11, Font.DemiBold, Fonts.Rounded)
            color: root.ink
        }
    }
}
