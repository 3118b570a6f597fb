import QtQuick
import Zarn.Ui
import Zarn.NimboPlus

// A labelled thin slider with its percentage: symbol, label, a 4-point track with its fill, and
// the share of the range in whole percent. A press or drag on the track reports the value under
// the pointer through `moved`; the slider shows only the value its owner passes back.
Item {
    id: root

    property string label
    property string symbol
    property real value: 0
    property real lower: 0
    property real upper: 1
    readonly property bool hovered: area.containsMouse
    signal moved(real value)

    implicitWidth: 280
    implicitHeight: 16

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }

    Row {
        anchors.fill: parent
        spacing: 8

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            name: root.symbol
            size: 10
            color: PanelPalette.tertiaryText
        }
        Text {
            objectName: "sliderLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: 54
            text: root.label
            elide: Text.ElideRight
            font: Fonts.system(11)
            color: PanelPalette.secondaryText
        }
        Item {
            id: track
            objectName: "sliderTrack"
            width: Math.max(0, root.width - 14 - 54 - 24 - 3 * 8)
            height: 16
            ContinuousRect {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 4
                capsule: true
                color: PanelPalette.white13
            }
            ContinuousRect {
                objectName: "sliderFill"
                anchors.verticalCenter: parent.verticalCenter
                width: NimboPlusViews.fillWidth(root.value, root.lower, root.upper, track.width)
                height: 4
                capsule: true
                color: PanelPalette.white(0.92 + 0.08 * hover.value)
            }
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                HoverRelease { area: area }
                preventStealing: true
                onPressed: mouse => root.moved(NimboPlusViews.dragValue(mouse.x, track.width, root.lower, root.upper))
                onPositionChanged: mouse => {
                    if (pressed)
                        root.moved(NimboPlusViews.dragValue(mouse.x, track.width, root.lower, root.upper))
                }
            }
        }
        Text {
            objectName: "sliderPercent"
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            horizontalAlignment: Text.AlignRight
            text: NimboPlusViews.percentText(root.value, root.lower, root.upper)
            font: Fonts.monospacedDigits(10, Font.Medium)
            color: PanelPalette.tertiaryText
        }
    }
}
