import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel

// The language pill of the top row: the flag of the language in effect and a chevron that turns
// while the drop-down is open. A click opens or closes the drop-down, which the home draws.
Pressable {
    id: root

    required property SidebarPresentation presentation
    // The flag of the language in effect.
    property string flag
    property bool sitsOnBar: false
    readonly property bool isOpen: presentation.isLanguageMenuOpen
    readonly property bool lit: hovered || isOpen

    pressedScale: 0.94
    hitShape: pill
    label: qsTr("Langue")
    implicitWidth: row.implicitWidth + 18
    implicitHeight: 26
    width: implicitWidth
    height: implicitHeight

    onClicked: presentation.isLanguageMenuOpen = !presentation.isLanguageMenuOpen

    MotionValue { id: light; target: root.lit ? 1 : 0; curve: Motion.hover }
    MotionValue { id: turn; target: root.isOpen ? 180 : 0; curve: Motion.toggle }

    PillBackground {
        id: pill
        objectName: "languagePill"
        sitsOnBar: root.sitsOnBar
        fill: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    Row {
        id: row
        x: 9
        height: root.height
        spacing: 3
        ColourGlyphs {
            objectName: "languageFlag"
            anchors.verticalCenter: parent.verticalCenter
            text: root.flag
            font: Fonts.system(13)
        }
        Symbol {
            objectName: "languageChevron"
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.down"
            size: 8
            rotation: turn.value
            color: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, light.value)
        }
    }
}
