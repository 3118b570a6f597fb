import QtQuick
import Zarn.GitHub
import Zarn.Home
import Zarn.Panel
import Zarn.Ui

// GitHub's page: the token set-up until a token is accepted (or while one is being replaced), the
// dashboard after. Each fades in and out as the other takes its place. While the page is on screen
// it counts as a viewer of the store, which then reads all five sections.
Item {
    id: root

    required property GitHubModule module
    readonly property bool showsSetup: module.showsSetup

    implicitWidth: 480
    implicitHeight: 300

    WidgetDemandTracker {
        store: root.module.store
        viewer: WidgetViewer.Page
        revealed: root.PanelScope.isRevealed
        onScreen: root.visible
    }

    MotionValue { id: appear; target: 1; curve: Motion.content }
    onShowsSetupChanged: {
        appear.target = 0
        appear.snap()
        appear.target = 1
    }

    Loader {
        objectName: "pageLoader"
        anchors.fill: parent
        opacity: appear.value
        // A new set-up each time it shows: its field and its refusal start afresh.
        sourceComponent: root.showsSetup ? setup : dashboard
    }
    Component {
        id: setup
        GitHubTokenSetup { objectName: "tokenSetup"; module: root.module }
    }
    Component {
        id: dashboard
        GitHubDashboard { objectName: "dashboard"; module: root.module }
    }
}
