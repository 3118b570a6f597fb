import QtQuick
import Zarn.Music
import Zarn.Ui

// Copies the current track's link and shows a check until 1.2 s after the last copy that reached
// the clipboard. `confirm()` is called by the owner when the controller reports the copy.
Pressable {
    id: root

    property bool copied: false

    objectName: "copyLinkButton"
    pressedScale: 0.94
    hitShape: circle
    label: copied ? qsTr("Lien copié") : qsTr("Copier le lien")
    implicitWidth: 26
    implicitHeight: 26
    width: 26
    height: 26

    function confirm() {
        copied = true
        reset.restart()
    }

    Timer { id: reset; interval: 1200; onTriggered: root.copied = false }
    MotionValue { id: light; target: root.copied || root.hovered ? 1 : 0; curve: Motion.hover }
    MotionValue { id: pop; target: root.copied ? 1.12 : 1; curve: Motion.pop }

    Rectangle { id: circle; anchors.fill: parent; radius: 13; color: "transparent" }
    Symbol {
        objectName: "copyGlyph"
        anchors.centerIn: parent
        name: root.copied ? "checkmark" : "link"
        size: 13
        scale: pop.value
        color: PanelPalette.blend(PanelPalette.tertiaryText, PanelPalette.primaryText, light.value)
    }
}
