import QtQuick
import Zarn.Home
import Zarn.Ui

// One module the gallery offers: icon, title, subtitle and a mark, plus to place it or a turning
// arrow to put the slot's own module back.
Pressable {
    id: root

    // {id, title, subtitle, symbolName, shade, isReturning}
    required property var entry

    pressedScale: 0.98
    hitShape: fill
    height: 36
    label: (entry.isReturning ? qsTr("Remettre %1") : qsTr("Poser %1")).arg(entry.title)

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: fill
        width: root.width
        height: root.height
        radius: 9
        color: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    WidgetIcon {
        id: icon
        x: 6
        anchors.verticalCenter: fill.verticalCenter
        entry: root.entry
        size: 24
    }
    Column {
        anchors.left: icon.right
        anchors.leftMargin: 9
        anchors.right: mark.left
        anchors.rightMargin: 4
        anchors.verticalCenter: fill.verticalCenter
        spacing: 1
        Text {
            width: parent.width
            text: root.entry.title
            font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.primaryText
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: root.entry.subtitle
            font: Fonts.system(10)
            color: PanelPalette.tertiaryText
            elide: Text.ElideRight
        }
    }
    ContinuousRect {
        id: mark
        objectName: "rowMark"
        anchors.right: fill.right
        anchors.rightMargin: 6
        anchors.verticalCenter: fill.verticalCenter
        width: 20
        height: 20
        capsule: true
        color: PanelPalette.blend(PanelPalette.surface, PanelPalette.primaryText, light.value)
        Symbol {
            objectName: "rowMarkSymbol"
            anchors.centerIn: parent
            name: root.entry.isReturning ? "arrow.uturn.backward" : "plus"
            size: 9.5
            color: PanelPalette.blend(PanelPalette.tertiaryText, PanelPalette.ink, light.value)
        }
    }
}
