import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Clipboard

// One entry of the clipboard page: its text, a meta line (kind, subtitle, how long ago) and the
// share, pin and delete actions. A click anywhere else copies it back.
Item {
    id: root

    required property ClipboardModule module
    required property string itemId
    required property string text
    required property string kind
    required property string subtitle
    required property date copiedAt
    required property bool isPinned
    required property bool justCopied
    required property string content

    signal copy()
    signal pin()
    signal remove()

    implicitHeight: text.height + 7 + meta.height + 18

    MotionValue { id: light; target: hover.hovered ? 1 : 0; curve: Motion.hover }
    MotionValue { id: copied; target: root.justCopied ? 1 : 0; curve: Motion.content }
    HoverHandler { id: hover }

    ContinuousRect {
        id: fill
        objectName: "rowFill"
        anchors.fill: parent
        radius: 11
        color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, Math.max(light.value, copied.value))
    }
    TapHandler {
        objectName: "rowTap"
        onTapped: root.copy()
    }

    // Held by anchors, not positioners: each row is made afresh as the list scrolls.
    Text {
        id: text
        objectName: "rowText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 11
        anchors.rightMargin: 11
        anchors.topMargin: 9
        text: root.module.rowText(root.text, font, width)
        // The copy as it was copied: markup in it is text, never styled nor fetched.
        textFormat: Text.PlainText
        font: Fonts.system(14)
        color: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, copied.value)
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Item {
        id: meta
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: text.bottom
        anchors.leftMargin: 11
        anchors.rightMargin: 11
        anchors.topMargin: 7
        // The actions are the tallest of the line.
        height: actions.height

        Symbol {
            id: glyph
            objectName: "rowGlyph"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: root.justCopied ? "checkmark" : (root.kind === "link" ? "link" : "text.alignleft")
            size: 10
            color: root.justCopied ? PanelPalette.primaryText : PanelPalette.tertiaryText
        }
        Text {
            objectName: "rowMeta"
            anchors.left: glyph.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - actions.width - 8
            // Drawn again with every row: one row's time never stays behind the others'.
            text: root.justCopied ? qsTr("Copié")
                                  : (root.module.drawing, root.module.metaLine(root.subtitle, root.copiedAt))
            font: Fonts.system(10, root.justCopied ? Font.DemiBold : Font.Normal)
            color: root.justCopied ? PanelPalette.primaryText : PanelPalette.tertiaryText
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ShareActions { anchors.verticalCenter: parent.verticalCenter; shareText: root.content }
            RowAction {
                objectName: "pinAction"
                anchors.verticalCenter: parent.verticalCenter
                symbolName: root.isPinned ? "pin.fill" : "pin"
                isActive: root.isPinned
                onClicked: root.pin()
            }
            RowAction {
                objectName: "deleteAction"
                anchors.verticalCenter: parent.verticalCenter
                symbolName: "xmark"
                onClicked: root.remove()
            }
        }
    }
}
