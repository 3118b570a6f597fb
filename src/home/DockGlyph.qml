import QtQuick
import Zarn.Home
import Zarn.Ui

// One dock module: its application's icon (or its symbol) in a 26-point glyph that pops in on first
// appearance, grows and shows its title above while hovered, and opens the module when clicked.
Pressable {
    id: root

    required property var descriptor
    // Position in the dock: the pop-in waits 0.04 s more per position.
    property int index: 0

    pressedScale: 0.9
    label: descriptor.title

    DelayedSwitch {
        id: appeared
        objectName: "glyphAppeared"
        wanted: true
        delaysFirst: true
        delay: HomeMath.glyphPopDelay(root.index)
    }
    MotionValue {
        id: grow
        objectName: "glyphScale"
        target: !appeared.value ? 0.4 : (root.hovered ? 1.12 : 1)
        curve: Motion.pop
    }
    MotionValue { id: shown; target: appeared.value ? 1 : 0; curve: Motion.pop }
    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.pop }

    Item {
        width: root.width
        height: root.height
        opacity: shown.value

        Item {
            id: glyph
            objectName: "glyph"
            anchors.centerIn: parent
            width: 26
            height: 26
            scale: grow.value

            ContinuousRect {
                anchors.fill: parent
                capsule: true
                color: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
            }
            AppGlyph {
                anchors.centerIn: parent
                moduleID: root.descriptor.id
                fallback: root.descriptor.symbolName
                size: 20
            }
        }

        // The title above the hovered glyph, made while the pointer is over it and until it has faded.
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            y: (parent.height - 26) / 2 - 28 + 4 * (1 - light.value)
            active: root.hovered || light.value > 0.01
            visible: active
            sourceComponent: Item {
                objectName: "glyphLabel"
                width: title.implicitWidth + 16
                height: title.implicitHeight + 8
                opacity: light.value
                visible: opacity > 0.01
                ContinuousRect {
                    anchors.fill: parent
                    capsule: true
                    color: PanelPalette.primaryText
                }
                Text {
                    id: title
                    anchors.centerIn: parent
                    text: root.descriptor.title
                    font: Fonts.system(10.5, Font.DemiBold, Fonts.Rounded)
                    color: PanelPalette.ink
                }
            }
        }
    }
}
