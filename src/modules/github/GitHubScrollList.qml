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
        // Keyed by the rows' own keys: a refresh that brings the same rows keeps their delegates,
        // their hover and the comparisons they asked for.
        model: KeyedRows {
            keyRole: "key"
            roles: ["kind", "key", "symbol", "title", "subtitle", "count", "badges", "isDim", "action",
                    "actionTitle", "isSpaced", "activityRow"]
            rows: root.rows
        }
        footer: Item { width: 1; height: 8 }
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        reuseItems: false

        delegate: Item {
            id: row
            required property string kind
            required property string key
            required property string symbol
            required property string title
            required property string subtitle
            required property string count
            required property var badges
            required property bool isDim
            required property var action
            required property string actionTitle
            required property bool isSpaced
            required property string activityRow
            required property int index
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
                    title: row.title
                    count: row.count
                }
            }
            Component {
                id: noticeRow
                GitHubNoticeRow {
                    objectName: "noticeRow"
                    symbol: row.symbol
                    text: row.title
                    actionTitle: row.actionTitle
                    isSpaced: row.isSpaced
                    onActivated: root.module.perform(row.action)
                }
            }
            Component {
                id: lineRow
                GitHubLine {
                    objectName: "line"
                    symbol: row.symbol
                    title: row.title
                    subtitle: row.subtitle
                    badges: row.badges
                    isDim: row.isDim
                    onClicked: root.module.perform(row.action)
                }
            }
        }
    }
}
