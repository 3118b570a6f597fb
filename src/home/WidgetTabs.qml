import QtQuick
import Zarn.Home
import Zarn.Ui

// A segmented tab bar: one pill per item on a faint capsule, the selection sliding from pill to pill
// (or fading, without translation). Always at its ideal size.
Item {
    id: root

    // [{tab, title, count}], in display order; `tab` identifies the pill.
    property var items: []
    property var selection
    // The selected pill's index, -1 when the selection is none of the items.
    readonly property int selectedIndex: {
        for (let i = 0; i < items.length; ++i) {
            if (items[i].tab === selection)
                return i
        }
        return -1
    }

    signal select(var tab)

    implicitWidth: pills.implicitWidth + 4
    implicitHeight: pills.implicitHeight + 4
    width: implicitWidth
    height: implicitHeight

    ContinuousRect {
        anchors.fill: parent
        capsule: true
        color: PanelPalette.surface
    }
    readonly property Item selectedPill: selectedIndex >= 0 ? pillRepeater.itemAt(selectedIndex) : null
    MotionValue { id: slideX; target: root.selectedPill ? root.selectedPill.x : 0; curve: Motion.content }
    MotionValue { id: slideW; target: root.selectedPill ? root.selectedPill.width : 0; curve: Motion.content }
    ContinuousRect {
        objectName: "selectionCapsule"
        visible: Motion.usesTranslation && root.selectedPill !== null
        x: 2 + slideX.value
        y: 2
        width: slideW.value
        height: 22
        capsule: true
        color: PanelPalette.surfaceRaised
    }
    Row {
        id: pills
        x: 2
        y: 2
        spacing: 2
        Repeater {
            id: pillRepeater
            // By count, so that new items of the same length (a count changing) update the pills
            // on screen instead of making new ones.
            model: root.items.length
            delegate: WidgetTabPill {
                required property int index
                item: root.items[index]
                isSelected: index === root.selectedIndex
                onClicked: root.select(root.items[index].tab)
            }
        }
    }
}
