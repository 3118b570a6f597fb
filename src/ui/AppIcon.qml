import QtQuick
import Zarn.Ui

// An application's icon in a `size` square, or a neutral placeholder with a symbol when the
// application is not installed. `app` is an AppShortcut (name, path, isInstalled).
Item {
    id: root

    property var app: null
    property real size: 16
    // 1 is the icon's own colour, 0 grey.
    property real saturation: 1
    // The placeholder's symbol; empty: the one for the application's name.
    property string symbol

    readonly property bool installed: !!app && app.isInstalled

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size

    IconImage {
        objectName: "appIconImage"
        visible: root.installed
        anchors.fill: parent
        path: root.installed ? root.app.path : ""
        saturation: root.saturation
    }

    Item {
        objectName: "appIconPlaceholder"
        visible: !root.installed
        anchors.fill: parent
        ContinuousRect {
            anchors.fill: parent
            radius: 0.23 * root.size
            color: PanelPalette.white(0.10)
            borderColor: PanelPalette.white(0.14)
            borderWidth: 1
        }
        Symbol {
            objectName: "appIconSymbol"
            anchors.centerIn: parent
            name: root.symbol.length > 0 ? root.symbol : Icons.fallbackSymbol(root.app ? root.app.name : "")
            size: 0.42 * root.size
            color: PanelPalette.white(0.92)
        }
    }
}
