import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel

// The hits of the search in place of the home's cards, the selected one on a highlight that slides
// from row to row; or, when nothing matches, what was looked for and where Zarn+ looks.
Item {
    id: root

    required property SearchCenter search
    required property HomeEnvironment environment
    readonly property var hits: search.results
    readonly property int selection: search.selection
    readonly property bool hasHits: hits.length > 0
    readonly property real rowHeight: 40
    readonly property real rowSpacing: 3

    ListView {
        id: list
        objectName: "searchList"
        anchors.fill: parent
        visible: root.hasHits
        clip: true
        spacing: root.rowSpacing
        model: root.hits
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        currentIndex: root.selection < root.hits.length ? root.selection : -1
        onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)

        // The selection's highlight: it follows the selected row under the toggle motion.
        MotionValue {
            id: slide
            objectName: "highlightSlide"
            target: Math.max(0, list.currentIndex) * (root.rowHeight + root.rowSpacing)
            curve: Motion.toggle
        }
        highlightFollowsCurrentItem: false
        highlight: ContinuousRect {
            objectName: "selectionHighlight"
            width: list.width
            height: root.rowHeight
            y: slide.value
            radius: 9
            visible: list.currentIndex >= 0
            color: PanelPalette.surfaceRaised
        }

        delegate: FaceLockVeil {
            id: veil
            required property var modelData
            required property int index
            width: ListView.view.width
            height: root.rowHeight
            moduleID: modelData.moduleID
            title: modelData.label
            shape: "row"
            openModule: id => root.environment.openModule(id)
            SearchRow {
                objectName: "searchHit"
                anchors.fill: parent
                hit: veil.modelData
                isSelected: veil.index === root.selection
                onClicked: root.environment.openModule(veil.modelData.moduleID)
            }
        }
    }

    Column {
        objectName: "searchEmpty"
        anchors.centerIn: parent
        width: parent.width
        visible: !root.hasHits
        spacing: 6

        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "magnifyingglass"
            size: 22
            color: PanelPalette.tertiaryText
        }
        Text {
            objectName: "emptyQuery"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Rien ne correspond à « %1 »").arg(root.search.query)
            font: Fonts.system(11.5)
            color: PanelPalette.tertiaryText
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Zarn+ cherche dans ce que vous avez copié, déposé et reçu.")
            font: Fonts.system(10.5)
            color: PanelPalette.tertiaryText
            opacity: 0.7
        }
    }
}
