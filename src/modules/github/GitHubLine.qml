import QtQuick
import Zarn.Ui

// A clickable line of a list: a symbol, a title over a subtitle, its badges, and an arrow that
// shows under the pointer on a faint rounded fill.
Pressable {
    id: root

    property string symbol
    property string title
    property string subtitle
    property var badges: []
    property bool isDim: false

    pressedScale: 0.99
    hitShape: fill
    label: title + ", " + subtitle
    implicitWidth: 300
    implicitHeight: texts.implicitHeight + 10

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: fill
        width: root.width
        height: root.height
        radius: 9
        color: PanelPalette.white(0.055 * light.value)
    }
    Item {
        objectName: "symbolBox"
        x: 8
        width: 18
        height: root.height
        Symbol {
            anchors.centerIn: parent
            name: root.symbol
            size: 11
            color: PanelPalette.white(0.45)
        }
    }
    Column {
        id: texts
        x: 8 + 18 + 9
        y: 5
        width: root.width - x - 8 - 4 - (badgeRow.visible ? badgeRow.width + 9 : 0) - 9 - arrow.width
        spacing: 2
        Text {
            objectName: "lineTitle"
            width: parent.width
            text: root.title
            font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
            color: root.isDim ? PanelPalette.white(0.45) : PanelPalette.white(0.92)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            objectName: "lineSubtitle"
            width: parent.width
            text: root.subtitle
            font: Fonts.system(10.5)
            color: PanelPalette.white(0.3)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
    Row {
        id: badgeRow
        objectName: "badgeRow"
        visible: root.badges.length > 0
        x: arrow.x - 9 - width
        height: root.height
        spacing: 4
        Repeater {
            model: root.badges
            delegate: GitHubBadgeView {
                required property var modelData
                anchors.verticalCenter: parent.verticalCenter
                badge: modelData
            }
        }
    }
    Symbol {
        id: arrow
        x: root.width - 8 - width
        anchors.verticalCenter: parent.verticalCenter
        name: "arrow.up.right"
        size: 10
        color: PanelPalette.white(0.45)
        opacity: light.value
    }
}
