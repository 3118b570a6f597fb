import QtQuick
import Zarn.Ui
import Zarn.NimboPlus

// The companion's card: the current scene's preview in the current palette, and its name. The same
// in every state of the companion; it never starts the bridge.
Item {
    id: root

    required property NimboPlusModule module
    readonly property NimboPlusBridge bridge: module.bridge
    property int tileSize: -1

    implicitWidth: 160
    implicitHeight: 28

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        ScenePreview {
            objectName: "cardPreview"
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 20
            cornerRadius: 5
            scene: root.bridge.scene
            colors: root.bridge.swatches
        }
        Text {
            objectName: "cardSceneName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.width - 36)
            text: root.bridge.sceneName
            elide: Text.ElideRight
            font: Fonts.system(12, Font.Medium)
            color: PanelPalette.primaryText
        }
    }
}
