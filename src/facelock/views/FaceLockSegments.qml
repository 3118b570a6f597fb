import QtQuick
import Zarn.Ui

// A capsule of equal segments with one highlight that slides to the selected one. A tap on a
// segment, selected or not, hands its value on.
Item {
    id: root

    // [{value, title}] in order.
    property var options: []
    // The selected option's value.
    property var selection

    signal select(var value)

    readonly property int selectedIndex: {
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === selection)
                return i
        }
        return -1
    }
    readonly property real segmentWidth: options.length > 0
        ? (width - 4 - 2 * (options.length - 1)) / options.length : 0

    implicitHeight: 22
    implicitWidth: 200

    ContinuousRect {
        anchors.fill: parent
        capsule: true
        color: PanelPalette.white(0.055)
    }

    // The one highlight, moved to the selected segment's rectangle.
    MotionValue {
        id: slide
        objectName: "segmentsSlide"
        target: Math.max(0, root.selectedIndex)
        curve: Motion.toggle
    }
    ContinuousRect {
        id: highlight
        objectName: "segmentsHighlight"
        visible: root.selectedIndex >= 0
        x: 2 + slide.value * (root.segmentWidth + 2)
        y: 2
        width: root.segmentWidth
        height: root.height - 4
        capsule: true
        color: PanelPalette.white(0.10)
    }

    Row {
        x: 2
        y: 2
        spacing: 2
        Repeater {
            model: root.options
            Pressable {
                id: segment
                required property var modelData
                required property int index
                readonly property bool isSelected: index === root.selectedIndex
                objectName: "segment-" + modelData.title
                width: root.segmentWidth
                height: root.height - 4
                pressedScale: 0.96
                label: modelData.title
                Accessible.selected: isSelected
                onClicked: root.select(modelData.value)
                Text {
                    x: 6
                    width: segment.width - 12
                    height: segment.height
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: segment.modelData.title
                    font: Fonts.system(10.5, segment.isSelected ? Font.DemiBold : Font.Medium)
                    color: PanelPalette.white(segment.isSelected ? 0.92 : 0.45)
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 10.5 * 0.75 * 0.75
                }
            }
        }
    }
}
