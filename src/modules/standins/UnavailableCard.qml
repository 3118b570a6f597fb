import QtQuick
import Zarn.Registry
import Zarn.Ui

// The home card of a module this version does not have yet: its symbol and title, and a calm word
// that it is coming. In the dock it is the module's glyph, as every dock module's is.
Item {
    id: root

    required property ZarnModule module
    readonly property var descriptor: module.descriptor
    readonly property bool inDock: descriptor.placement === ModulePlacement.Dock

    implicitWidth: inDock ? 28 : 160
    implicitHeight: inDock ? 28 : descriptor.preferredHeight

    Symbol {
        objectName: "dockGlyph"
        visible: root.inDock
        anchors.centerIn: parent
        name: root.descriptor.symbolName
        size: 13
        color: PanelPalette.primaryText
    }

    Column {
        visible: !root.inDock
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        SummaryHeader {
            width: parent.width
            title: root.descriptor.title
            leading: Component {
                Symbol {
                    name: root.descriptor.symbolName
                    size: 12
                    color: PanelPalette.secondaryText
                }
            }
        }

        Text {
            objectName: "unavailableNotice"
            width: parent.width
            text: qsTr("Bientôt disponible")
            font: Fonts.system(12, Font.Medium)
            color: PanelPalette.tertiaryText
            wrapMode: Text.WordWrap
        }
    }
}
