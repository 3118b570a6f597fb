import QtQuick
import Zarn.Ui

// A full-width text button: a symbol and a title at the left of a rounded surface that lights up
// on hover. A destructive button is always drawn lit.
Pressable {
    id: root

    property string title
    property string symbolName
    property bool isDestructive: false

    readonly property bool lit: hovered || isDestructive

    pressedScale: 0.98
    hitShape: surface
    label: title
    // From the title's own width: the row's width follows the button's, so it can't size the button.
    implicitWidth: 20 + 16 + titleText.implicitWidth
    implicitHeight: row.implicitHeight + 16

    MotionValue { id: light; target: root.lit ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: surface
        anchors.fill: parent
        radius: 9
        color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
    }
    Row {
        id: row
        x: 10
        width: parent.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        readonly property color ink: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbolName
            size: 10
            color: row.ink
        }
        Text {
            id: titleText
            objectName: "title"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - 16)
            text: root.title
            font: Fonts.system(11, Font.Medium)
            color: row.ink
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
        }
    }
}
