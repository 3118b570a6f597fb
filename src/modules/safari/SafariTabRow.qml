import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Safari

// One other tab of the browser page: its title and host. A click brings it to the front in the
// browser; under the pointer a glyph shows that closes it without selecting it.
Item {
    id: root

    required property SafariModule module
    required property string tabID
    required property string title
    required property string detail

    readonly property bool isHovered: press.hovered || closeGlyph.hovered

    implicitHeight: lines.implicitHeight + 14

    MotionValue { id: light; target: root.isHovered ? 1 : 0; curve: Motion.hover }

    Pressable {
        id: press
        objectName: "rowPress"
        anchors.fill: parent
        pressedScale: 0.99
        hitShape: fill
        label: root.title
        onClicked: root.module.select(root.tabID)

        ContinuousRect {
            id: fill
            objectName: "rowFill"
            width: root.width
            height: root.height
            radius: 9
            color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
        }
    }

    Column {
        id: lines
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 20 - 6 - closeGlyph.width
        spacing: 1
        Text {
            objectName: "rowTitle"
            width: parent.width
            text: root.title
            font: Fonts.system(12, Font.Medium)
            color: PanelPalette.primaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "rowDetail"
            width: parent.width
            text: root.detail
            font: Fonts.system(10.5)
            color: PanelPalette.tertiaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    RowGlyph {
        id: closeGlyph
        objectName: "closeGlyph"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        opacity: light.value
        symbol: "xmark"
        help: qsTr("Fermer l'onglet")
        onClicked: root.module.close(root.tabID)
    }
}
