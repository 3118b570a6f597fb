import QtQuick
import Zarn.Home
import QtQuick.Controls.Basic
import Zarn.Ui

// The pending update in the top row: the version with an icon for its stage; a click takes the
// step the stage calls for. It pops in the first time it is seen on a revealed panel.
Pressable {
    id: root

    required property HomeEnvironment environment
    // The panel is revealed.
    property bool isRevealed: false

    pressedScale: 0.95
    hitShape: capsule
    label: qsTr("Mise à jour %1 disponible").arg(environment.updateVersion)
    implicitWidth: row.implicitWidth + 18
    implicitHeight: 22
    width: implicitWidth
    height: implicitHeight
    ToolTip.visible: hovered
    ToolTip.delay: 700
    ToolTip.text: environment.updateHelp

    onClicked: environment.performPendingUpdate()

    // Once arrived the pill stays; only a new pill arrives again.
    property bool arrived: false
    onIsRevealedChanged: if (isRevealed) arrived = true
    Component.onCompleted: if (isRevealed) arrived = true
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
                name: root.environment.updateSymbol
                size: 11
                color: PanelPalette.ink
                // A new stage swaps the icon: the new one scales up from the middle.
                onNameChanged: swap.restart()
                NumberAnimation { id: swap; target: icon; property: "scale"; from: 0.5; to: 1; duration: Motion.content.durationMs }
            }
            Text {
                objectName: "updateVersion"
                anchors.verticalCenter: parent.verticalCenter
                text: root.environment.updateVersion
                font: Fonts.monospacedDigits(11, Font.DemiBold)
                color: PanelPalette.ink
            }
        }
    }
}
