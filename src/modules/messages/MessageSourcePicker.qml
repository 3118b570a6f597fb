import QtQuick
import Zarn.Messages
import Zarn.Ui

// Beside the page title while two sources are offered: one pill per source, and one light capsule
// that slides to the chosen one.
Item {
    id: root

    required property MessagesModule module
    readonly property var sources: module.face.sources

    objectName: "messageSourcePicker"
    implicitWidth: pills.implicitWidth + 6
    implicitHeight: pills.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Grouping

    readonly property int selectedIndex: sources.indexOf(module.face.source)
    readonly property Item selectedPill: selectedIndex >= 0 && pillRepeater.count > selectedIndex
                                         ? pillRepeater.itemAt(selectedIndex) : null

    ContinuousRect { anchors.fill: parent; capsule: true; color: PanelPalette.white(0.055) }
    MotionValue { id: slide; target: root.selectedPill ? root.selectedPill.x : 0; curve: Motion.toggle }
    MotionValue { id: stretch; target: root.selectedPill ? root.selectedPill.width : 0; curve: Motion.toggle }
    ContinuousRect {
        objectName: "pickerCapsule"
        visible: root.selectedPill !== null
        x: 3 + slide.value
        y: 3
        width: stretch.value
        height: pills.height
        capsule: true
        color: PanelPalette.white(0.92)
    }
    Row {
        id: pills
        x: 3
        y: 3
        spacing: 3
        Repeater {
            id: pillRepeater
            model: root.sources
            MessagePill {
                required property string modelData
                objectName: "pill_" + modelData
                title: modelData === "whatsapp" ? "WhatsApp" : "Messages"
                isSelected: modelData === root.module.face.source
                onClicked: root.module.selectSource(modelData)
            }
        }
    }
}
