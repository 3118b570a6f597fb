import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel
import Zarn.Registry

// The home page: the top row (or, in arrange mode, the arrange bar) above the grid of cards and
// the dock, with the language drop-down and the widget gallery floating over them, and a
// right-click menu to arrange or reset the home. Its height follows the grid's plan.
Item {
    id: root

    required property ModuleRegistry registry
    required property SidebarPresentation presentation
    required property PanelLayout layout
    required property HomeEnvironment environment
    // The height the home needs: the top row, the spacing and the grid.
    readonly property real contentHeight: 26 + 4 + grid.height
    // The grid's state and arithmetic, for the owner (the panel's height) and tests.
    readonly property HomeGridModel gridModel: home
    readonly property HomeGallery gallery: galleryState

    implicitHeight: contentHeight

    HomeGallery { id: galleryState }
    HomeGridModel {
        id: home
        registry: root.registry
        presentation: root.presentation
        layout: root.layout
        gallery: galleryState
    }

    // Leaving arrange mode, by whatever means, closes the gallery and drops the bar's warning at
    // once, while the bar itself still fades out.
    Connections {
        target: root.presentation
        function onIsArrangingChanged() {
            if (root.presentation.isArranging)
                return
            galleryState.close()
            if (arrangeBar.item)
                arrangeBar.item.cancelHint()
        }
    }

    MotionValue { id: arranging; objectName: "arranging"; target: root.presentation.isArranging ? 1 : 0; curve: Motion.expand }

    Item {
        id: top
        width: parent.width
        height: 26

        HomeTopRow {
            id: topRow
            objectName: "homeTopRow"
            width: parent.width
            registry: root.registry
            presentation: root.presentation
            environment: root.environment
            opacity: 1 - arranging.value
            visible: opacity > 0.01
            enabled: !root.presentation.isArranging
        }
        // The bar fades in over the top row and out again, kept until it has faded. Loaded by its
        // file at the first arranging, as the other views below that most launches never show.
        FileLoader {
            id: arrangeBar
            objectName: "arrangeBarLoader"
            width: parent.width
            height: 26
            active: root.presentation.isArranging || arranging.value > 0
            visible: active
            enabled: root.presentation.isArranging
            opacity: arranging.value
            file: Qt.resolvedUrl("ArrangeBar.qml")
            properties: () => ({
                objectName: "arrangeBar",
                layout: root.layout,
                hasRoom: Qt.binding(() => home.firstFreeSlot >= 0)
            })
            Connections {
                target: arrangeBar.item
                function onAdd() { home.openGalleryOnFreeSlot() }
                function onDone() { root.environment.arrangePanel(false) }
            }
        }
    }

    // While something is searched (and the home is not being arranged), the hits take the cards'
    // place.
    readonly property SearchCenter search: presentation.search
    readonly property bool showsResults: search !== null && search.isSearching && !presentation.isArranging

    HomeGridView {
        id: grid
        objectName: "homeGrid"
        y: top.height + 4
        width: parent.width
        visible: !root.showsResults
        model: home
        presentation: root.presentation
        environment: root.environment
    }
    FileLoader {
        id: searchResults
        objectName: "searchResultsLoader"
        y: top.height + 4
        width: parent.width
        height: Math.max(0, root.height - y)
        active: root.showsResults
        visible: active
        file: Qt.resolvedUrl("SearchResults.qml")
        properties: () => ({
            objectName: "searchResults",
            search: Qt.binding(() => root.search),
            environment: Qt.binding(() => root.environment)
        })
    }

    // A click on the home outside a text field takes the keyboard from the field that has it: an
    // empty search closes then.
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: root.forceActiveFocus()
    }
    // The right-click menu of the whole home, made at the first right-click: most launches never
    // open it, and its controls are the only ones the home would load.
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint, button) => {
            if (!root.homeMenu) {
                root.homeMenu = Qt.createComponent("HomeMenu.qml").createObject(root, {
                    isArranging: Qt.binding(() => root.presentation.isArranging),
                    isCustomized: Qt.binding(() => root.layout.isCustomized)
                })
                root.homeMenu.arrangeToggled.connect(() => root.environment.arrangePanel(!root.presentation.isArranging))
                root.homeMenu.resetAsked.connect(() => home.resetLayout())
            }
            root.homeMenu.popup()
        }
    }
    property QtObject homeMenu: null

    LanguageDropdownLayer {
        objectName: "languageLayer"
        anchors.fill: parent
        presentation: root.presentation
        environment: root.environment
        anchorRect: {
            const pill = topRow.languagePill
            if (!pill || !topRow.visible)
                return Qt.rect(0, 0, 0, 0)
            // Re-read whenever the pill moves within the bar.
            pill.x; pill.width; topRow.width
            return pill.mapToItem(root, 0, 0, pill.width, pill.height)
        }
    }

    HomeGalleryLayer {
        objectName: "galleryLayer"
        anchors.fill: parent
        model: home
        gallery: galleryState
        slotRect: {
            const frame = home.gallerySlotFrame
            return frame.width > 0 ? Qt.rect(frame.x + grid.x, frame.y + grid.y, frame.width, frame.height)
                                   : Qt.rect(0, 0, 0, 0)
        }
        gridBottom: grid.y + grid.height
    }
}
