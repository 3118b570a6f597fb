import QtQuick
import Zarn.Home
import Zarn.Ui

// One tab of a WidgetTabs bar: its title and optional count. The selection capsule behind the
// selected pill is the bar's when motion slides, else the pill's own, fading in and out.
Pressable {
    id: root

    // {tab, title, count}: the count is optional and shown verbatim.
    required property var item
    property bool isSelected: false
    // Whether the bar draws the sliding capsule; otherwise this pill fades its own.
    property bool barSlides: Motion.usesTranslation
    readonly property bool hasCount: item.count !== undefined && item.count !== null && item.count !== ""

    pressedScale: 0.95
    hitShape: capsule
    label: item.title
    implicitWidth: row.implicitWidth + 18
    implicitHeight: 22
    Accessible.selected: isSelected

    MotionValue { id: light; target: root.isSelected || root.hovered ? 1 : 0; curve: Motion.hover }
    MotionValue { id: own; target: root.isSelected && !root.barSlides ? 1 : 0; curve: Motion.content }

    ContinuousRect {
        id: capsule
        objectName: "pillCapsule"
        width: root.width
        height: root.height
        capsule: true
        color: PanelPalette.surfaceRaised
        opacity: own.value
    }
    Row {
        id: row
        x: 9
        height: root.height
        spacing: 4
        Text {
            objectName: "pillTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.item.title
            font: Fonts.system(11, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)
        }
        // A new count rolls up into place when motion moves content, and cross-fades otherwise;
        // the old one leaves the same way.
        FigureText {
            objectName: "pillCount"
            visible: root.hasCount
            anchors.verticalCenter: parent.verticalCenter
            text: root.hasCount ? root.item.count : ""
            font: Fonts.monospacedDigits(10, Font.Bold)
            color: root.isSelected ? PanelPalette.secondaryText : PanelPalette.tertiaryText
        }
    }
}
