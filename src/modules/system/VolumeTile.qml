import QtQuick
import Zarn.Ui
import Zarn.System

// The output volume: the speaker (slashed while muted or at 0), the slider and the level. The tile
// dims to half while muted; muting itself is the mute tile's business. Without a sound server it
// shows at 40 % with the reason in place of the slider and the level, and takes no change.
Item {
    id: root

    required property SystemController controller
    property int index: 6

    implicitHeight: 36

    Staggered { id: entrance; index: root.index }
    readonly property bool isAvailable: controller.soundReason.length === 0
    opacity: entrance.opacity * (!isAvailable ? 0.4 : controller.isMuted ? 0.5 : 1)
    scale: entrance.scale

    ContinuousRect {
        anchors.fill: parent
        radius: 12
        color: PanelPalette.surface
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10
        Symbol {
            objectName: "speakerSymbol"
            width: 20
            anchors.verticalCenter: parent.verticalCenter
            name: root.controller.isMuted || root.controller.volume === 0 ? "speaker.slash.fill" : "speaker.wave.2.fill"
            size: 13
            color: PanelPalette.secondaryText
        }
        Text {
            objectName: "soundReason"
            visible: !root.isAvailable
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20 - parent.spacing
            text: root.controller.soundReason
            font: Fonts.system(10.5)
            color: PanelPalette.secondaryText
            elide: Text.ElideRight
            maximumLineCount: 2
            wrapMode: Text.WordWrap
        }
        ThinSlider {
            objectName: "volumeSlider"
            visible: root.isAvailable
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20 - 26 - 2 * parent.spacing
            value: root.controller.volume / 100
            onMoved: fraction => root.controller.setVolume(QuickSettings.levelOfFraction(fraction))
        }
        Text {
            objectName: "volumeLevel"
            visible: root.isAvailable
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            horizontalAlignment: Text.AlignRight
            text: String(root.controller.volume)
            font: Fonts.monospacedDigits(11.5, Font.Medium)
            color: PanelPalette.primaryText
        }
    }
}
