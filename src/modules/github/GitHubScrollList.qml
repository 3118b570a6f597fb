import QtQuick
import Zarn.GitHub
import Zarn.Ui

// A tab's list: group headers, lines and notes, built lazily as they come near the visible area,
// with the bottom fading out. An activity line asks the store for its comparison while it is
// actually inside the viewport (not merely made ahead of it) and withdraws the request when it
// leaves.
FadingBottom {
    id: root

    required property GitHubModule module
    // The rows, as the module's tab face gives them.
    property var rows: []

    fadeHeight: 16

    ListView {
        id: list
        objectName: "scrollList"
        anchors.fill: parent
        clip: true
        spacing: 1
        model: root.rows
        footer: Item { width: 1; height: 8 }
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        reuseItems: false

        delegate: Item {
            id: row
            required property var modelData
            required property int index
            readonly property string kind: modelData.kind
            readonly property string activityRow: modelData.activityRow
            // Inside the viewport, from the geometry: the list makes rows ahead of it too.
            readonly property bool onScreen: visible && height > 0 && y + height > list.contentY
                                             && y < list.contentY + list.height
            width: list.width
            height: loader.item ? loader.item.implicitHeight : 0

            onOnScreenChanged: {
                if (activityRow.length === 0)
                    return
                if (onScreen)
                    root.module.requestComparison(activityRow)
                else
                    root.module.dropComparison(activityRow)
            }
            Component.onCompleted: if (onScreen && activityRow.length > 0) root.module.requestComparison(activityRow)
            Component.onDestruction: if (onScreen && activityRow.length > 0) root.module.dropComparison(activityRow)

            Loader {
                id: loader
                width: parent.width
                sourceComponent: row.kind === "header" ? headerRow : row.kind === "notice" ? noticeRow : lineRow
            }
            Component {
                id: headerRow
                GitHubGroupHeader {
                    objectName: "groupHeader"
                    title: row.modelData.title
                    count: row.modelData.count
                }
            }
            Component {
                id: noticeRow
                GitHubNoticeRow {
                    objectName: "noticeRow"
                    symbol: row.modelData.symbol
                    text: row.modelData.title
                    actionTitle: row.modelData.actionTitle
                    isSpaced: row.modelData.isSpaced
                    onActivated: root.module.perform(row.modelData.action)
                }
            }
            Component {
                id: lineRow
                GitHubLine {
                    objectName: "line"
                    symbol: row.modelData.symbol
                    title: row.modelData.title
                    subtitle: row.modelData.subtitle
                    badges: row.modelData.badges
                    isDim: row.modelData.isDim
                    onClicked: root.module.perform(row.modelData.action)
                }
            }
        }
    }
}
