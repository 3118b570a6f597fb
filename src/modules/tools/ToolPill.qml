import QtQuick
import Zarn.Ui
import Zarn.Home

// One round pill of the tools strip: a symbol on a circle, filled while active, dimmed while
// disabled. It pops in after a delay that grows with its place, so the row fills from the left.
// A pill whose tool can't work on this desktop is dimmed too and says why in its tip; a click on
// it still goes to its action, which says it again.
Pressable {
    id: root

    property string symbol
    property string help
    property int index: 0
    property bool isActive: false
    property bool isDisabled: false
    // Why the pill's tool can't work here; empty while it can.
    property string unavailableReason
    property bool sitsOnBar: false
    property bool hasAppeared: false
    // Counts clicks; each one bounces the symbol.
    property int bounce: 0

    objectName: "toolPill"
    width: 26
    height: 26
    pressedScale: 0.85
    hitShape: pill
    label: help
    Accessible.description: unavailableReason
    actionEnabled: !isDisabled
    HoverTip {
        objectName: "pillTip"
        text: root.unavailableReason.length > 0 ? root.unavailableReason : root.help
        hovered: root.hovered
    }

    onClicked: bounce += 1
    Component.onCompleted: appearing.start()
    Timer {
        id: appearing
        interval: Math.round((0.06 + 0.045 * root.index) * 1000)
        onTriggered: root.hasAppeared = true
    }

    MotionValue { id: grow; target: !root.hasAppeared ? 0.4 : (root.hovered ? 1.08 : 1); curve: Motion.pop }
    MotionValue { id: shown; target: !root.hasAppeared ? 0 : (root.isDisabled || root.unavailableReason.length > 0 ? 0.5 : 1); curve: Motion.pop }
    // The symbol's bounce: a short hop up and back.
    property real hop: 0
    SequentialAnimation on hop {
        id: hopping
        running: false
        NumberAnimation { to: -3; duration: 90; easing.type: Easing.OutQuad }
        NumberAnimation { to: 0; duration: 160; easing.type: Easing.OutBounce }
    }
    onBounceChanged: if (!Motion.reduceMotion) hopping.restart()

    opacity: shown.value

    PillBackground {
        id: pill
        sitsOnBar: root.sitsOnBar
        fill: root.isActive ? PanelPalette.primaryText : (root.hovered ? PanelPalette.surfaceRaised : "transparent")
        scale: grow.value
    }
    Symbol {
        anchors.centerIn: pill
        anchors.verticalCenterOffset: root.hop
        name: root.symbol
        size: 12
        scale: grow.value
        color: root.isActive ? PanelPalette.ink : (root.hovered ? PanelPalette.primaryText : PanelPalette.secondaryText)
    }
}
