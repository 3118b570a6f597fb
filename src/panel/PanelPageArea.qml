import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Registry

// The panel's page area: the open module's full page, or the home page. Each change of page zooms
// the new one in from the top-leading corner.
Item {
    id: root

    required property SidebarPresentation presentation
    required property ModuleRegistry registry
    // The open module, or null for the home page.
    property ZarnModule module: null

    clip: true

    MotionValue {
        id: appear
        curve: Motion.expand
        target: 1
    }
    onModuleChanged: {
        appear.target = 0
        appear.snap()
        appear.target = 1
        if (module)
            page.setSource(module.pageView(), { module: module })
        else
            page.source = ""
    }
    Component.onCompleted: if (module) page.setSource(module.pageView(), { module: module })

    Item {
        id: layer
        anchors.fill: parent
        opacity: appear.value
        scale: 0.97 + 0.03 * appear.value
        transformOrigin: Item.TopLeft

        Loader {
            id: page
            objectName: "modulePage"
            anchors.fill: parent
            visible: root.module !== null
        }

        // Stands in for the home page until the home grid is there: the registry's modules as a
        // plain list, each opening its page.
        Column {
            objectName: "homePlaceholder"
            visible: root.module === null
            anchors.fill: parent
            spacing: 6

            Text {
                objectName: "homePlaceholderNotice"
                width: parent.width
                text: qsTr("L'accueil n'est pas encore construit : voici les modules en attendant.")
                color: PanelPalette.secondaryText
                font.pixelSize: 12
                wrapMode: Text.WordWrap
            }

            Text {
                visible: root.registry.modules.length === 0
                text: qsTr("Aucun module n'est encore enregistré.")
                color: PanelPalette.tertiaryText
                font.pixelSize: 12
            }

            Flow {
                width: parent.width
                spacing: 6

                Repeater {
                    model: root.registry.modules

                    Pressable {
                        id: entry
                        required property var modelData
                        objectName: "homePlaceholderEntry"
                        hitShape: chip
                        label: modelData.descriptor.title
                        width: chipRow.implicitWidth + 16
                        height: 26
                        onClicked: root.presentation.openModuleID = modelData.descriptor.id

                        ContinuousRect {
                            id: chip
                            anchors.fill: parent
                            capsule: true
                            color: entry.hovered ? PanelPalette.surfaceRaised : PanelPalette.surface
                        }
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 5
                            Symbol {
                                anchors.verticalCenter: parent.verticalCenter
                                name: entry.modelData.descriptor.symbolName
                                size: 12
                                color: PanelPalette.secondaryText
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.modelData.descriptor.title
                                color: PanelPalette.primaryText
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }
        }
    }
}
