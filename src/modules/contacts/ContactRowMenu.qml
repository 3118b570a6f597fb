import QtQuick
import Zarn.Ui

// A contact row's menu, drawn as the panel's menus are: a dark rounded surface with a thin outline
// and a shadow, one plain line an action, dividers where the row has them. It is as wide as its
// longest entry; the page places it and may make it narrower or shorter (its entries then elide or
// scroll).
Item {
    id: root

    // The row's menu entries: each {divider} or {title, action, value}.
    property var entries: []

    // An entry was chosen: its action and value.
    signal chosen(string action, string value)

    readonly property real padding: 5
    // The size the menu would take with room enough.
    readonly property size wanted: Qt.size(Math.max(150, Math.ceil(measure.implicitWidth) + 2 * 8 + 2 * padding),
                                           column.implicitHeight + 2 * padding)

    // The titles at their own width, never drawn: the widest sets the menu's width.
    Column {
        id: measure
        opacity: 0
        Repeater {
            model: root.entries
            Text {
                required property var modelData
                text: modelData.divider ? "" : modelData.title
                font: Fonts.system(12)
            }
        }
    }

    // The shadow: black, a few points down.
    Rectangle {
        y: 5
        width: root.width
        height: root.height
        radius: 11
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    ContinuousRect {
        anchors.fill: parent
        radius: 11
        color: PanelPalette.solidGrey12
        borderColor: PanelPalette.outline
        borderWidth: 1
    }
    Flickable {
        id: entries
        objectName: "contactMenuEntries"
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: root.height - 2 * root.padding
        contentHeight: column.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            width: parent.width
            spacing: 1
            Repeater {
                model: root.entries
                Item {
                    id: line
                    required property var modelData
                    readonly property bool isDivider: !!modelData.divider
                    readonly property string text: isDivider ? "" : modelData.title
                    objectName: isDivider ? "contactMenuDivider" : "contactMenuEntry"
                    width: column.width
                    height: isDivider ? 9 : 24
                    Rectangle {
                        visible: line.isDivider
                        x: 8
                        width: parent.width - 16
                        height: 1
                        anchors.verticalCenter: parent.verticalCenter
                        color: PanelPalette.outline
                    }
                    Pressable {
                        id: press
                        visible: !line.isDivider
                        anchors.fill: parent
                        pressedScale: 0.98
                        hitShape: fill
                        label: line.text
                        onClicked: root.chosen(line.modelData.action, line.modelData.value)
                        MotionValue { id: light; target: press.hovered ? 1 : 0; curve: Motion.hover }
                        ContinuousRect {
                            id: fill
                            width: line.width
                            height: line.height
                            radius: 7
                            color: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
                        }
                        Text {
                            x: 8
                            width: line.width - 16
                            height: line.height
                            verticalAlignment: Text.AlignVCenter
                            text: line.text
                            font: Fonts.system(12)
                            color: PanelPalette.primaryText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                }
            }
        }
    }
    // Entries below the menu's edge fade into it, so that a cut menu says it scrolls.
    Rectangle {
        objectName: "contactMenuMore"
        visible: entries.contentY + entries.height < entries.contentHeight - 1
        x: 1
        y: root.height - root.padding - height
        width: root.width - 2
        height: 14
        gradient: Gradient {
            GradientStop { position: 0; color: PanelPalette.faded(PanelPalette.solidGrey12, 0) }
            GradientStop { position: 1; color: PanelPalette.solidGrey12 }
        }
    }
}
