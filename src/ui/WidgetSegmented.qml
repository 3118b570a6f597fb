import QtQuick
import Zarn.Ui

// A capsule of segments with a thumb that slides to the chosen one. Clicking a segment sets
// `selection` and emits `activated`; a selection that matches no option shows no thumb.
Item {
    id: root

    // [{ value: …, label: "…" }, …], one segment each.
    property var options: []
    property var selection

    signal activated(var value)

    readonly property int selectedIndex: {
        for (let i = 0; i < options.length; ++i)
            if (options[i].value === selection)
                return i
        return -1
    }
    readonly property Item selectedSegment: selectedIndex >= 0 && segments.count === options.length
                                            ? segments.itemAt(selectedIndex) : null

    implicitWidth: row.implicitWidth + 4
    implicitHeight: 24

    ContinuousRect {
        anchors.fill: parent
        capsule: true
        color: PanelPalette.white13
    }

    MotionValue { id: thumbX; target: root.selectedSegment ? root.selectedSegment.x : 0; curve: Motion.toggle; enabled: thumb.visible }
    MotionValue { id: thumbWidth; target: root.selectedSegment ? root.selectedSegment.width : 0; curve: Motion.toggle; enabled: thumb.visible }
    ContinuousRect {
        id: thumb
        objectName: "thumb"
        visible: !!root.selectedSegment
        x: 2 + thumbX.value
        y: 2
        width: thumbWidth.value
        height: 20
        capsule: true
        color: PanelPalette.primaryText
    }

    Row {
        id: row
        x: 2
        y: 2
        spacing: 2
        Repeater {
            id: segments
            model: root.options.length
            delegate: Pressable {
                id: segment
                required property int index
                readonly property var option: root.options[index]
                readonly property bool isSelected: index === root.selectedIndex
                pressedScale: 0.96
                hitShape: shape
                label: option.label
                Accessible.selected: isSelected
                width: text.implicitWidth + 16
                height: 20
                onClicked: {
                    root.selection = option.value
                    root.activated(option.value)
                }
                ContinuousRect { id: shape; anchors.fill: parent; capsule: true }
                Text {
                    id: text
                    anchors.centerIn: parent
                    text: segment.option.label
                    font: Fonts.system(10.5, segment.isSelected ? Font.DemiBold : Font.Normal, Fonts.Rounded)
                    color: segment.isSelected ? PanelPalette.ink : PanelPalette.secondaryText
                    maximumLineCount: 1
                }
            }
        }
    }
}
