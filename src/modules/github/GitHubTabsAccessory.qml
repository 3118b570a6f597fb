import QtQuick
import Zarn.GitHub
import Zarn.Home
import Zarn.Ui

// The tab bar beside the page's title, with the dashboard only: the first of four bars that fits
// the width it is offered (long titles with counts, then without, then short titles with counts,
// then without).
Item {
    id: root

    required property GitHubModule module
    readonly property bool shown: !module.showsSetup
    readonly property var bars: { module.revision; return module.tabBarChoices() }
    // The bar on show, an index into `bars`.
    readonly property int choice: choose.current

    implicitWidth: shown ? widest.implicitWidth : 0
    implicitHeight: 26
    visible: fade.value > 0
    opacity: fade.value
    MotionValue { id: fade; target: root.shown ? 1 : 0; curve: Motion.content }

    function itemsOf(bar) {
        return bar.map(item => ({ tab: item.tab, title: item.title,
                                  count: item.count.length > 0 ? item.count : undefined }))
    }

    FirstThatFits {
        id: choose
        objectName: "tabChoice"
        anchors.right: parent.right
        width: root.width
        component Bar: WidgetTabs {
            property int choice: 0
            objectName: "tabBar" + choice
            items: root.bars.length > choice ? root.itemsOf(root.bars[choice]) : []
            selection: root.module.tab
            onSelect: tab => root.module.tab = tab
        }
        Bar { choice: 0 }
        Bar { choice: 1 }
        Bar { choice: 2 }
        Bar { choice: 3 }
    }
    // The widest bar, measured for the implicit width.
    WidgetTabs {
        id: widest
        visible: false
        items: root.bars.length > 0 ? root.itemsOf(root.bars[0]) : []
    }
}
