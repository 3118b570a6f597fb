import QtQuick
import Zarn.Ui

// A badge at the end of a line: a symbol and an optional text on a capsule, brighter and ringed
// when it calls for attention.
Item {
    id: root

    // {id, symbol, text, isStrong, accessibility}
    property var badge: ({})
    readonly property bool isStrong: !!badge.isStrong
    readonly property color ink: isStrong ? PanelPalette.white(0.92) : PanelPalette.white(0.45)

    implicitWidth: row.implicitWidth + 12
    implicitHeight: 17
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: badge.accessibility || ""

    ContinuousRect {
        anchors.fill: parent
        capsule: true
        color: root.isStrong ? PanelPalette.white(0.1) : PanelPalette.white(0.055)
        borderWidth: root.isStrong ? 1 : 0
        borderColor: PanelPalette.white(0.14)
    }
    Row {
        id: row
        x: 6
        height: root.height
        spacing: 3
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.badge.symbol || ""
            size: 8
            color: root.ink
        }
        Text {
            objectName: "badgeText"
            visible: text.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: root.badge.text || ""
            font: Fonts.system(9.5, Font.DemiBold, Fonts.Rounded)
            color: root.ink
        }
    }
}
