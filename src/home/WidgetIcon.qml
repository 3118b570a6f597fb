import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Registry

// A module's icon in the widget gallery: its installed application's icon, else its symbol in cream
// on a tile of the module's shade.
Item {
    id: root

    // {id, symbolName, shade}
    required property var entry
    property real size: 24
    property QtObject catalog: ViewEnvironment.appCatalog
    readonly property var app: catalog && catalog.apps.length >= 0 ? catalog.appForModuleValue(entry.id) : null
    readonly property bool showsApp: !!app && app.isInstalled

    width: size
    height: size

    AppIcon {
        objectName: "widgetAppIcon"
        visible: root.showsApp
        app: root.showsApp ? root.app : null
        size: root.size
    }
    ContinuousRect {
        objectName: "widgetSymbolTile"
        visible: !root.showsApp
        anchors.fill: parent
        radius: 0.28 * root.size
        fillGradient: HomeMath.shadeGradient(root.entry.shade)
        borderColor: PanelPalette.faded(PanelPalette.primaryText, 0.07 / 0.92)
        borderWidth: 1
        Symbol {
            anchors.centerIn: parent
            name: root.entry.symbolName
            size: 0.46 * root.size
            color: HomeColors.accentCream
        }
    }
}
