import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Registry
import Zarn.FaceLockViews

// The panel's page area: the open module's full page, or the home page. Each change of page zooms
// the new one in from the top-leading corner.
Item {
    id: root

    required property SidebarPresentation presentation
    required property ModuleRegistry registry
    // The open module, or null for the home page.
    property ZarnModule module: null
    // The home page's view, and its properties other than the registry and the presentation.
    // Without a view the home stays empty.
    property url homeView
    property var homeProperties: ({})
    // False lets the open page's view go; the page stays open and its view is made again when this
    // turns true.
    property bool keepsPage: true
    // Whether the open page's view is made.
    readonly property bool holdsPage: page.item !== null
    // What the open page's view held of its own when it went while the page stayed open (a text
    // typed but not sent): a view that has a `keptState()` function hands it over as it goes, and
    // its `restoreState(state)` takes it back when it is made again. Another page drops it.
    property var keptState: undefined

    // A module page stays inside the area; the home lets its arrange badges stick out over the
    // margin around it (the panel's body still clips).
    clip: module !== null

    MotionValue {
        id: appear
        curve: Motion.expand
        target: 1
    }
    onModuleChanged: {
        appear.target = 0
        appear.snap()
        appear.target = 1
        keptState = undefined
        loadPage()
    }
    onKeepsPageChanged: {
        if (!keepsPage || !holdsPage)
            loadPage()
    }
    function loadPage() {
        if (module && keepsPage) {
            page.setSource(module.pageView(), { module: module })
            if (page.item && keptState !== undefined && typeof page.item.restoreState === "function")
                page.item.restoreState(keptState)
            keptState = undefined
        } else {
            if (module && page.item && typeof page.item.keptState === "function")
                keptState = page.item.keptState()
            page.source = ""
        }
    }
    Component.onCompleted: {
        loadPage()
        if (homeView.toString() !== "")
            home.setSource(homeView, Object.assign({ registry: registry, presentation: presentation },
                                                   homeProperties))
    }

    Item {
        id: layer
        objectName: "pageLayer"
        anchors.fill: parent
        opacity: appear.value
        scale: 0.97 + 0.03 * appear.value
        transformOrigin: Item.TopLeft

        // The open module's page, covered while the face lock keeps that module locked.
        FaceLockPageGate {
            objectName: "pageGate"
            anchors.fill: parent
            visible: root.module !== null
            isActive: root.module !== null
            moduleID: root.module ? root.module.descriptor.id : ""
            subject: root.module ? root.module.descriptor.title : ""
            style: "page"

            Loader {
                id: page
                objectName: "modulePage"
                anchors.fill: parent
            }
        }

        // The home page: the panel links no home of its own; whoever makes the panel names the
        // view and what it needs besides the registry and the presentation.
        Loader {
            id: home
            objectName: "homePage"
            anchors.fill: parent
            visible: root.module === null
        }
    }
}
