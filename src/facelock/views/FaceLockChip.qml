import QtQuick
import Zarn.Ui

// A lockable page's chip: lit with a small lock while the page is chosen.
Pressable {
    id: root

    property string title
    property bool isOn: false
    readonly property bool isHovered: hovered

    pressedScale: 0.94
    hitShape: capsule
    label: title
    implicitWidth: labelRow.implicitWidth + 14
    implicitHeight: 22
    Accessible.selected: isOn

    MotionValue { id: hover; target: root.isHovered ? 1 : 0; curve: Motion.hover }
    MotionValue { id: lit; target: root.isOn ? 1 : 0; curve: Motion.toggle }

    readonly property color ink: isOn ? Qt.rgba(0.08, 0.08, 0.08, 1)
                                      : PanelPalette.white(isHovered ? 0.92 : 0.45)

    ContinuousRect {
        id: capsule
        width: root.width
        height: root.height
        capsule: true
        color: Qt.rgba(1, 1, 1, (0.055 + (0.10 - 0.055) * hover.value) * (1 - lit.value) + 0.92 * lit.value)
    }

    Row {
        id: labelRow
        x: 7
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3 * lit.value
        Symbol {
            objectName: "chipLock"
            anchors.verticalCenter: parent.verticalCenter
            name: "lock.fill"
            size: 8
            color: root.ink
            visible: lit.value > 0.001
            opacity: lit.value
            scale: 0.6 + 0.4 * lit.value
            width: implicitWidth * lit.value
        }
        Text {
            objectName: "chipTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Fonts.system(10.5, Font.Medium)
            color: root.ink
            maximumLineCount: 1
        }
    }
}
