import QtQuick
import Zarn.Ui
import Zarn.FaceLock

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
    // Each title's width at full size, in the selected weight (the wider), with the segment's insets.
    property var titleNeeds: []
    function measureTitles() {
        const needs = []
        for (let i = 0; i < measures.count; ++i)
            needs.push(measures.itemAt(i) ? measures.itemAt(i).implicitWidth + 12 : 0)
        titleNeeds = needs
    }
    // The segments' widths: equal while every title fits its share, else wide enough for a long
    // title at the size of its neighbours.
    readonly property var segmentWidths: titleNeeds.length === options.length
        ? FaceProfileText.segmentWidths(titleNeeds, Math.max(0, width - 4 - 2 * (options.length - 1)))
        : options.map(() => options.length > 0 ? (width - 4 - 2 * (options.length - 1)) / options.length : 0)
    function segmentX(index) {
        let x = 2
        for (let i = 0; i < index && i < segmentWidths.length; ++i)
            x += segmentWidths[i] + 2
        return x
    }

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
        // Between the two segments the slide is passing, in proportion.
        readonly property int from: Math.floor(slide.value)
        readonly property real part: slide.value - from
        x: root.segmentX(from) + part * (root.segmentX(from + 1) - root.segmentX(from))
        y: 2
        width: (root.segmentWidths[from] || 0) + part * ((root.segmentWidths[from + 1] || 0) - (root.segmentWidths[from] || 0))
        height: root.height - 4
        capsule: true
        color: PanelPalette.white(0.10)
    }

    // The titles at full size, unseen, for their widths.
    Repeater {
        id: measures
        model: root.options
        Text {
            required property var modelData
            visible: false
            text: modelData.title
            font: Fonts.system(10.5, Font.DemiBold)
            onImplicitWidthChanged: root.measureTitles()
        }
        onItemAdded: root.measureTitles()
        onItemRemoved: root.measureTitles()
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
                width: root.segmentWidths[index] || 0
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
