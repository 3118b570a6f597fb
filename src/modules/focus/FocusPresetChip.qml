import QtQuick
import Zarn.Ui

// One preset length: the accent capsule when it is the focus length.
Pressable {
    id: root

    property int minutes
    property bool isSelected: false

    width: Math.max(34, number.implicitWidth + 16)
    height: 22
    pressedScale: 0.92
    hitShape: capsule
    label: qsTr("%1 min").arg(minutes)
    Accessible.selected: isSelected

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: capsule
        width: root.width
        height: root.height
        capsule: true
        color: root.isSelected ? Qt.rgba(0.96, 0.94, 0.90, 1) : PanelPalette.white(0.10 * hover.value)
    }
    Text {
        id: number
        anchors.centerIn: parent
        text: Number(root.minutes).toLocaleString(Qt.locale(), 'f', 0)
        font: Fonts.monospacedDigits(11.5, Font.DemiBold)
        color: root.isSelected ? PanelPalette.grey(0.08) : PanelPalette.white(0.45 + 0.47 * hover.value)
    }
}
