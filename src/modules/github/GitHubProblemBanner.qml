import QtQuick
import Zarn.Ui

// One line over data that is still shown: what went wrong with the last read, and the one thing
// to do about it when there is one.
Item {
    id: root

    property string symbol
    property string message
    // {title, symbol, action}; empty: no button.
    property var button: ({})

    signal activated()

    implicitWidth: 300
    implicitHeight: 26

    ContinuousRect {
        anchors.fill: parent
        radius: 8
        color: PanelPalette.white(0.055)
    }
    Symbol {
        id: glyph
        x: 9
        anchors.verticalCenter: parent.verticalCenter
        name: root.symbol
        size: 10.5
        color: PanelPalette.white(0.45)
    }
    Text {
        objectName: "bannerText"
        x: glyph.x + glyph.width + 7
        width: (action.visible ? action.x - 4 : root.width - 9) - x
        anchors.verticalCenter: parent.verticalCenter
        text: root.message
        font: Fonts.system(11)
        color: PanelPalette.white(0.45)
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: 11 * 0.85
        elide: Text.ElideRight
    }
    GitHubFooterButton {
        id: action
        objectName: "bannerButton"
        visible: !!root.button.title
        x: root.width - 9 - width
        anchors.verticalCenter: parent.verticalCenter
        title: root.button.title || ""
        symbol: root.button.symbol || ""
        onClicked: root.activated()
    }
}
