import QtQuick
import Zarn.Ui
import Zarn.Focus

// Mutes or restores the end-of-phase sound; unmuting plays it once as a preview.
Pressable {
    id: root

    required property FocusModule module
    readonly property bool muted: module.timer.isMuted

    objectName: "soundToggle"
    width: 26
    height: 26
    pressedScale: 0.9
    hitShape: disc
    label: muted ? qsTr("Son de fin de phase coupé") : qsTr("Son de fin de phase")
    onClicked: module.toggleMute()

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: disc
        width: 26
        height: 26
        capsule: true
        color: PanelPalette.white(0.055 + 0.045 * hover.value)
    }
    Symbol {
        anchors.centerIn: parent
        name: root.muted ? "speaker.slash.fill" : "speaker.wave.2.fill"
        size: 11
        color: PanelPalette.white(0.45 + 0.47 * hover.value)
    }
}
