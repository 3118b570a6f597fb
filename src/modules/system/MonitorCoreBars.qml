import QtQuick
import Zarn.System
import Zarn.Ui

// One bar per logical processor, standing in groups 9 points apart at the bottom leading corner;
// each fill is the core's load, at least 2 points, dimmer for efficiency cores.
Item {
    id: root

    // Busy shares in processor order.
    property var loads: []
    // Lists of {index, kind} maps, performance first (see MonitorModule.describe).
    property var groups: []
    // The loads' percents in processor order, for assistive technologies.
    property string valueText

    readonly property real barWidth: MonitorStyle.coreBarWidth(loads.length, groups.length, width)
    readonly property real barSpacing: MonitorStyle.coreBarSpacing(loads.length)
    readonly property real radius: Math.min(3, barWidth / 2)

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Cœurs")
    Accessible.description: valueText

    Row {
        anchors.bottom: parent.bottom
        spacing: 9
        Repeater {
            model: root.groups.length
            delegate: Row {
                id: group
                required property int index
                readonly property var bars: root.groups[index] || []
                spacing: root.barSpacing
                Repeater {
                    model: group.bars.length
                    delegate: Item {
                        id: bar
                        required property int index
                        readonly property var entry: group.bars[index] || ({ index: -1, kind: "unknown" })
                        readonly property real load: entry.index >= 0 && entry.index < root.loads.length ? root.loads[entry.index] : 0
                        objectName: "coreBar" + entry.index
                        width: root.barWidth
                        height: root.height
                        Rectangle {
                            anchors.fill: parent
                            radius: root.radius
                            color: PanelPalette.surface
                        }
                        Rectangle {
                            objectName: "coreFill"
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: fill.value
                            radius: root.radius
                            color: PanelPalette.faded(MonitorStyle.warmWhite, bar.entry.kind === "efficiency" ? 0.5 : 0.9)
                        }
                        MotionValue {
                            id: fill
                            target: MonitorStyle.coreFillHeight(bar.load, root.height)
                            curve: Motion.content
                            enabled: Motion.usesTranslation
                        }
                    }
                }
            }
        }
    }
}
