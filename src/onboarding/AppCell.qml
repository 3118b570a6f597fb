import QtQuick
import Zarn.Ui

// One tile of the presentation page: the module's application icon (or its symbol) over its name.
Item {
    id: root
    objectName: "appCell"

    property string moduleID
    property string symbol
    property string title
    property QtObject catalog: null
    // Whether the tile has made its entrance.
    property bool shown: false

    implicitHeight: column.implicitHeight + 14

    ContinuousRect {
        anchors.fill: parent
        radius: 12
        color: PanelPalette.white(0.055)
    }
    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width
        spacing: 6
        AppGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            moduleID: root.moduleID
            fallback: root.symbol
            size: 26
            catalog: root.catalog ? root.catalog : ViewEnvironment.appCatalog
        }
        Text {
            objectName: "cellTitle"
            width: parent.width - 8
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            font: Fonts.system(10.5, Font.Medium, Fonts.Rounded)
            color: PanelPalette.white(0.45)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
