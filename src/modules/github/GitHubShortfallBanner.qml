import QtQuick
import Zarn.GitHub
import Zarn.Ui

// The rights the token lacks, until the user keeps it as it is ("Garder ce jeton", the cross) or
// replaces it with a classic one ("Remplacer").
Item {
    id: root

    required property GitHubModule module
    property string text

    implicitWidth: 300
    implicitHeight: Math.max(26, note.implicitHeight + 6)

    ContinuousRect {
        anchors.fill: parent
        radius: 8
        color: PanelPalette.white(0.055)
    }
    Symbol {
        id: glyph
        x: 9
        anchors.verticalCenter: parent.verticalCenter
        name: "eye.slash"
        size: 10.5
        color: PanelPalette.white(0.45)
    }
    Text {
        id: note
        objectName: "shortfallText"
        x: glyph.x + glyph.width + 7
        width: replace.x - 4 - x
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: Fonts.system(11)
        color: PanelPalette.white(0.45)
    }
    GitHubFooterButton {
        id: replace
        objectName: "replaceButton"
        x: close.x - 7 - width
        anchors.verticalCenter: parent.verticalCenter
        title: qsTr("Remplacer")
        symbol: "key"
        onClicked: root.module.replaceWithClassicToken()
    }
    Pressable {
        id: close
        objectName: "keepButton"
        x: root.width - 3 - width
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        pressedScale: 0.9
        hitShape: disc
        label: qsTr("Garder ce jeton")
        onClicked: root.module.acceptShortfall()
        MotionValue { id: light; target: close.hovered ? 1 : 0; curve: Motion.hover }
        Rectangle {
            id: disc
            width: 20
            height: 20
            radius: 10
            color: PanelPalette.white(0.1 * light.value)
            Symbol {
                anchors.centerIn: parent
                name: "xmark"
                size: 9
                color: PanelPalette.blend(PanelPalette.white(0.3), PanelPalette.white(0.92), light.value)
            }
        }
    }
}
