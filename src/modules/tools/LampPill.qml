import QtQuick
import Zarn.Ui
import Zarn.Home

// The strip's lamp pill: lit (ink on a bright disc) while the lamp works, bright with a dot while it
// waits for something from the user, dim while off. A click switches the lamp, or opens its page
// when it needs attention.
Pressable {
    id: root

    required property var describe
    required property var click
    required property QtObject lamp
    property int index: 4
    property bool sitsOnBar: false
    property bool hasAppeared: false

    // {situation, symbol, help, dimmed}
    readonly property var info: {
        lamp.status; lamp.enabledStorage; lamp.probedAvailability
        return describe()
    }
    readonly property bool isLit: info.situation === "lit"
    readonly property bool needsAttention: info.situation === "attention"

    objectName: "lampPill"
    width: 26
    height: 26
    pressedScale: 0.85
    hitShape: pill
    label: qsTr("Zavuz")
    HoverTip {
        text: root.info.help
        hovered: root.hovered
    }

    onClicked: {
        const page = root.click()
        if (page !== "")
            ViewEnvironment.openModule(page)
    }
    Component.onCompleted: appearing.start()
    Timer {
        id: appearing
        interval: Math.round((0.06 + 0.045 * root.index) * 1000)
        onTriggered: root.hasAppeared = true
    }

    MotionValue { id: grow; target: !root.hasAppeared ? 0.4 : (root.hovered ? 1.08 : 1); curve: Motion.pop }
    MotionValue { id: shown; target: !root.hasAppeared ? 0 : (root.info.dimmed ? 0.4 : 1); curve: Motion.pop }
    MotionValue { id: dot; target: root.needsAttention ? 1 : 0; curve: Motion.pop }
    opacity: shown.value

    PillBackground {
        id: pill
        sitsOnBar: root.sitsOnBar
        fill: root.isLit ? PanelPalette.primaryText : (root.hovered ? PanelPalette.surfaceRaised : "transparent")
        scale: grow.value
    }
    Symbol {
        anchors.centerIn: pill
        name: root.info.symbol
        size: 12
        scale: grow.value
        color: root.isLit ? PanelPalette.ink
             : (root.hovered || root.needsAttention ? PanelPalette.primaryText : PanelPalette.secondaryText)
    }
    Rectangle {
        objectName: "attentionDot"
        width: 5
        height: 5
        radius: 2.5
        x: parent.width - width - 3
        y: 3
        color: PanelPalette.white90
        visible: dot.value > 0.01
        opacity: dot.value
        scale: Motion.usesTranslation ? 0.4 + 0.6 * dot.value : 1
    }
}
