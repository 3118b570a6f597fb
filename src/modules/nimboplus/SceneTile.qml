import QtQuick
import Zarn.Ui
import Zarn.NimboPlus

// One scene's button in the scene strip: its preview in the current palette over its name, on a
// tile that turns white while it is the companion's scene. The strip draws the selection ring.
Pressable {
    id: root

    property int scene: 0
    property string name
    property var colors: []
    property bool isActive: false

    width: 66
    height: 60
    pressedScale: 0.94
    hitShape: shape
    label: name

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: shape
        anchors.fill: parent
        radius: 9
        color: root.isActive ? PanelPalette.primaryText : PanelPalette.white(0.055 + 0.045 * hover.value)
    }
    Column {
        x: 5
        y: 5
        width: 56
        spacing: 4
        ScenePreview {
            objectName: "tilePreview"
            width: 56
            height: 34
            cornerRadius: 5
            scene: root.scene
            colors: root.colors
        }
        Text {
            objectName: "tileName"
            width: 56
            height: 12
            text: root.name
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Fonts.system(9.5, root.isActive ? Font.DemiBold : Font.Medium)
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 9.5 * 0.8
            minimumPixelSize: Math.floor(9.5 * 0.8)
            elide: Text.ElideRight
            color: root.isActive ? PanelPalette.ink : PanelPalette.secondaryText
        }
    }
}
