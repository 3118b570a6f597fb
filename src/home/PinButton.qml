import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel

// The panel's pin: pinned, the panel stays open when the pointer leaves. Tilted while off, upright
// and dark on a light disc while on. As a pill it sits among the top row's pills; otherwise it is
// the small pin at the end of the search field.
Pressable {
    id: root

    required property SidebarPresentation presentation
    property bool isPill: true
    property bool sitsOnBar: false
    readonly property bool pinned: presentation.isPinned
    readonly property color fill: pinned ? PanelPalette.primaryText
                                         : hovered ? PanelPalette.surfaceRaised : "transparent"

    pressedScale: 0.88
    hitShape: isPill ? pill : disc
    label: pinned ? qsTr("Détacher la barre") : qsTr("Garder la barre ouverte")
    width: isPill ? 26 : 22
    height: width
    HoverTip {
        text: root.label
        hovered: root.hovered
    }

    onClicked: presentation.isPinned = !presentation.isPinned

    MotionValue { id: tilt; objectName: "pinTilt"; target: root.pinned ? 0 : 32; curve: Motion.toggle }

    PillBackground {
        id: pill
        visible: root.isPill
        sitsOnBar: root.sitsOnBar
        fill: root.fill
    }
    // Off the bar and at rest, the small pin has no disc at all.
    ContinuousRect {
        id: disc
        visible: !root.isPill
        anchors.fill: parent
        capsule: true
        color: root.fill
    }
    Symbol {
        objectName: "pinSymbol"
        anchors.centerIn: parent
        name: root.pinned ? "pin.fill" : "pin"
        size: root.isPill ? 11.5 : 10.5
        rotation: tilt.value
        color: root.pinned ? PanelPalette.ink
                           : root.hovered ? PanelPalette.primaryText
                                          : root.isPill ? PanelPalette.secondaryText : PanelPalette.tertiaryText
    }
}
