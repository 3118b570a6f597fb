import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Registry

// The header of an open module page: back button, the module's application icon when the catalog
// knows one (the module's own symbol while that application is not installed), its title, and the
// module's own accessory at the trailing end.
Item {
    id: root

    required property SidebarPresentation presentation
    // The open module; null while none is open (the header is then hidden).
    required property ZarnModule module

    // Read again when the catalog's applications arrive: a page restored at launch opens before
    // the catalog's scan ends.
    readonly property var app: {
        const catalog = ViewEnvironment.appCatalog
        const found = catalog && catalog.apps.length >= 0 && root.module
            ? catalog.appForModuleValue(root.module.descriptor.id) : undefined
        return found ? found : null
    }
    // Asked again when the module's descriptor changes (the messages picker comes and goes with
    // its second source).
    readonly property url accessory: root.module ? (root.module.descriptor, root.module.headerAccessory()) : ""
    onAccessoryChanged: accessoryLoader.reload()

    implicitHeight: 32
    height: 32

    MotionValue {
        id: titleIn
        curve: Motion.content
        target: 1
    }
    // A change of module fades the new title in.
    onModuleChanged: { titleIn.target = 0; titleIn.snap(); titleIn.target = 1 }

    Row {
        id: row
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        BackChevron {
            objectName: "backChevron"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.presentation.openModuleID = ""
        }

        AppIcon {
            objectName: "pageHeaderIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.app !== null
            app: root.app
            symbol: root.module ? root.module.descriptor.symbolName : ""
            size: 26
            opacity: titleIn.value
        }

        Text {
            objectName: "pageHeaderTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.module ? root.module.descriptor.title : ""
            font: Fonts.system(15, Font.Bold, Fonts.Rounded)
            color: PanelPalette.primaryText
            opacity: titleIn.value
            elide: Text.ElideRight
        }
    }

    Loader {
        id: accessoryLoader
        objectName: "pageHeaderAccessory"
        // The accessory's own width while it fits beside the title, what is left otherwise.
        width: item ? Math.min(item.implicitWidth, Math.max(0, root.width - row.width - 12)) : 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        active: root.accessory.toString() !== ""
        Component.onCompleted: reload()
        // Asks the accessory itself: when it changes, `active` may not have followed it yet.
        function reload() {
            if (root.accessory.toString() !== "")
                setSource(root.accessory, { module: root.module })
            else
                source = ""
        }
    }
}
