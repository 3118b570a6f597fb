import QtQuick
import Zarn.Home
import Zarn.Ui

// The pending update in the top row: the version with an icon for its stage; a click takes the
// step the stage calls for. It pops in the first time it is seen on a revealed panel. When the
// update goes away the pill keeps showing it, for as long as its owner keeps it fading out.
Pressable {
    id: root

    required property HomeEnvironment environment
    // The panel is revealed.
    property bool isRevealed: false

    pressedScale: 0.95
    hitShape: capsule
    label: qsTr("Mise à jour %1 disponible").arg(version)
    implicitWidth: row.implicitWidth + 18
    implicitHeight: 22
    width: implicitWidth
    height: implicitHeight
    HoverTip {
        text: root.help
        hovered: root.hovered
    }

    onClicked: environment.performPendingUpdate()

    // What the pill shows: the pending update's, and the last one's once none is pending. The
    // first values come from bindings so the icon does not swap in; `follow` then replaces them.
    property string version: environment.updateVersion
    property string symbolName: environment.updateSymbol
    property string help: environment.updateHelp
    function follow() {
        if (!environment.hasUpdate)
            return
        version = environment.updateVersion
        symbolName = environment.updateSymbol
        help = environment.updateHelp
    }
    Connections {
        target: root.environment
        function onUpdateChanged() { root.follow() }
    }

    // Once arrived the pill stays; only a new pill arrives again.
    property bool arrived: false
    onIsRevealedChanged: if (isRevealed) arrived = true
    Component.onCompleted: {
        follow()
        if (isRevealed)
            arrived = true
    }
    MotionValue { id: arrival; objectName: "updateArrival"; target: root.arrived ? 1 : 0; curve: Motion.pop }
    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    Item {
        width: root.width
        height: root.height
        opacity: arrival.value
        scale: 0.7 + 0.3 * arrival.value

        ContinuousRect {
            id: capsule
            anchors.fill: parent
            capsule: true
            color: PanelPalette.blend(PanelPalette.primaryText, HomeColors.accentCream, light.value)
        }
        Row {
            id: row
            x: 9
            height: parent.height
            spacing: 5
            Symbol {
                id: icon
                objectName: "updateSymbol"
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbolName
                size: 11
                color: PanelPalette.ink
                // A new stage swaps the icon: the new one scales up from the middle.
                onNameChanged: swap.restart()
                NumberAnimation { id: swap; target: icon; property: "scale"; from: 0.5; to: 1; duration: Motion.content.durationMs }
            }
            Text {
                objectName: "updateVersion"
                anchors.verticalCenter: parent.verticalCenter
                text: root.version
                font: Fonts.monospacedDigits(11, Font.DemiBold)
                color: PanelPalette.ink
            }
        }
    }
}
