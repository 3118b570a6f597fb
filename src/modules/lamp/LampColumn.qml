import QtQuick
import Zarn.Ui
import Zarn.Lamp
import Zarn.Services

// The lamp as a large round button that mirrors the LED, with its caption and the key it lights.
Item {
    id: root

    required property SignalsModule module
    readonly property SignalLamp lamp: module.lamp
    readonly property bool glowing: lamp.isGlowing

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        Pressable {
            id: button
            objectName: "lampButton"
            width: 78
            height: 78
            anchors.horizontalCenter: parent.horizontalCenter
            pressedScale: 0.93
            hitShape: disc
            label: root.lamp.enabledStorage ? qsTr("Éteindre le phare") : qsTr("Allumer le phare")
            HoverTip {
                text: button.label
                hovered: button.hovered
            }
            onClicked: root.module.toggle(!root.lamp.enabledStorage)

            MotionValue { id: lit; target: root.glowing ? 1 : 0; curve: Motion.content }
            MotionValue { id: hoverScale; target: button.hovered ? 1.04 : 1; curve: Motion.hover }

            Item {
                anchors.fill: parent
                scale: hoverScale.value
                // The software renderer draws no shader effects: there the glow is not made, and
                // its module with the shader compiler (over 7 MB once loaded) stays unloaded. Until
                // the item is in a window its renderer reads Unknown, and the glow waits for it.
                Loader {
                    objectName: "lampGlow"
                    anchors.fill: parent
                    active: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
                    source: "LampGlowEffect.qml"
                    opacity: Motion.reduceMotion ? 0 : 0.32 * lit.value
                    visible: opacity > 0.01
                }
                ContinuousRect {
                    id: disc
                    objectName: "lampDisc"
                    anchors.fill: parent
                    capsule: true
                    color: root.glowing ? PanelPalette.primaryText : PanelPalette.surface
                    borderWidth: 1
                    borderColor: root.glowing ? "transparent" : PanelPalette.outline
                }
                Symbol {
                    anchors.centerIn: parent
                    name: "capslock.fill"
                    size: 28
                    color: root.glowing ? PanelPalette.ink : PanelPalette.secondaryText
                }
            }
        }
        Text {
            objectName: "lampCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            text: { root.lamp.status; root.lamp.isBlocked; root.lamp.enabledStorage; return root.module.caption() }
            font: Fonts.system(11.5, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.primaryText
        }
        Text {
            objectName: "keyLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.lamp.isBlocked ? qsTr("Saisie sécurisée") : qsTr("Verr. Maj.")
            font: Fonts.system(10)
            color: PanelPalette.tertiaryText
            HoverHandler { id: keyHover }
            HoverTip {
                text: root.lamp.isBlocked
                    ? qsTr("Un champ de mot de passe est ouvert quelque part : le système réserve le clavier tant qu'il l'est.")
                    : qsTr("Le témoin de la touche de verrouillage des majuscules.")
                hovered: keyHover.hovered
            }
        }
    }
}
