import QtQuick
import Zarn.Ui

// A module's application icon when that application is installed, otherwise the module's own
// symbol. Until the catalog has loaded every glyph shows its symbol.
Item {
    id: root

    property string moduleID
    // The symbol shown without an installed application.
    property string fallback
    property real size: 16
    // The app catalog (ViewEnvironment.appCatalog unless given).
    property QtObject catalog: ViewEnvironment.appCatalog

    // Re-read when the catalog's applications change.
    readonly property var app: catalog && catalog.apps.length >= 0 ? catalog.appForModuleValue(moduleID) : null
    readonly property bool showsApp: !!app && app.isInstalled

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size

    AppIcon {
        visible: root.showsApp
        anchors.centerIn: parent
        app: root.showsApp ? root.app : null
        size: root.size
    }
    Symbol {
        objectName: "glyphFallback"
        visible: !root.showsApp
        anchors.centerIn: parent
        name: root.fallback
        size: 0.7 * root.size
        color: PanelPalette.white(0.30)
    }
}
