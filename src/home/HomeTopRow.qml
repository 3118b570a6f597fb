import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel
import Zarn.Registry

// The row of small controls at the top of the home: on a faint capsule, the search loupe, the pin,
// the language pill, the pending update and the tools strip, spread evenly. While the search is
// open, or something is searched, the bar gives way to the search field.
Item {
    id: root

    required property ModuleRegistry registry
    required property SidebarPresentation presentation
    required property HomeEnvironment environment

    readonly property SearchCenter search: presentation.search
    readonly property bool isSearchShowing: presentation.isSearchOpen || (search !== null && search.isSearching)
    // The language pill, for the drop-down to hang from.
    readonly property Item languagePill: language
    readonly property ZarnModule tools: {
        registry.modules
        return registry.moduleWithID("notes")
    }

    implicitHeight: 26
    height: 26

    function openSearch() {
        environment.requestEditing(true)
        presentation.isSearchOpen = true
    }
    function closeSearch() { presentation.isSearchOpen = false }
    // The typing hold lasts while the search shows, however it closes.
    onIsSearchShowingChanged: if (!isSearchShowing) environment.requestEditing(false)

    MotionValue { id: searchIn; target: root.isSearchShowing ? 1 : 0; curve: Motion.expand }
    MotionValue { id: updateIn; objectName: "updateIn"; target: root.environment.hasUpdate ? 1 : 0; curve: Motion.content }

    Item {
        id: bar
        objectName: "pillBar"
        anchors.fill: parent
        opacity: 1 - searchIn.value
        visible: opacity > 0.01

        ContinuousRect {
            anchors.fill: parent
            capsule: true
            color: PanelPalette.surface
        }
        EvenRow {
            id: pills
            objectName: "pillRow"
            anchors.fill: parent
            inset: 9
            minimumSpacing: 2

            SearchLoupe {
                objectName: "searchLoupe"
                sitsOnBar: true
                onClicked: root.openSearch()
            }
            PinButton {
                objectName: "pinButton"
                sitsOnBar: true
                presentation: root.presentation
            }
            LanguageMenu {
                id: language
                objectName: "languageMenu"
                sitsOnBar: true
                presentation: root.presentation
                flag: root.environment.languageFlag
            }
            // The pill scales up from 0.9 about its centre and fades in as an update arrives, and
            // back out as it goes; a going pill gives its place to the others at once and stays
            // drawn until it has faded.
            Loader {
                objectName: "updatePill"
                readonly property bool leaving: !root.environment.hasUpdate
                active: root.environment.hasUpdate || updateIn.value > 0
                visible: active
                enabled: !leaving
                opacity: updateIn.value
                scale: 0.9 + 0.1 * updateIn.value
                // No size of its own: a Loader given one would force it on the pill.
                sourceComponent: UpdatePill {
                    environment: root.environment
                    isRevealed: root.presentation.isRevealed
                }
            }
            // The tools module's card is the strip; a card that is not made to sit loose on the bar
            // is left out rather than squeezed into it.
            Loader {
                id: strip
                objectName: "toolStrip"
                readonly property bool fits: item !== null && ("toolStripIsLoose" in item)
                visible: fits
                width: fits ? item.implicitWidth : 0
                height: 26
                Component.onCompleted: if (root.tools) setSource(root.tools.cardView(), { module: root.tools, presentation: root.presentation, environment: root.environment })
                onLoaded: if (fits) item.toolStripIsLoose = true
            }
        }
        // While the search shows, the bar takes no click and its pills let go of the pointer. A
        // disabled bar froze each pill's hover: their tooltips floated over the page after the
        // search closed, until each was hovered again.
        MouseArea {
            objectName: "pillBarVeil"
            anchors.fill: parent
            enabled: root.isSearchShowing
            hoverEnabled: true
        }
    }

    Item {
        objectName: "searchRow"
        anchors.fill: parent
        opacity: searchIn.value
        visible: opacity > 0.01
        enabled: root.isSearchShowing
        transformOrigin: Item.Left
        scale: 0.94 + 0.06 * searchIn.value

        Loader {
            id: field
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            // Kept while the row fades out.
            active: root.isSearchShowing || searchIn.value > 0.01
            sourceComponent: UniversalSearchField {
                objectName: "searchField"
                presentation: root.presentation
                environment: root.environment
                closable: true
                onCloseRequested: root.closeSearch()
            }
        }
    }
}
