import QtQuick
import Zarn.Messages
import Zarn.Ui

// A file attachment: its icon and its name, cut in the middle, at most 220 points wide. A click
// opens the file; it can be dragged out of the panel.
Item {
    id: root

    required property MessagesModule module
    // An attachment of a message row: url, mimeType, name.
    required property var attachment
    property bool isFromMe: false

    implicitWidth: Math.min(220, row.implicitWidth + 22)
    implicitHeight: row.implicitHeight + 14
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Pièce jointe %1, cliquer pour ouvrir").arg(attachment.name)

    ContinuousRect {
        anchors.fill: parent
        radius: 13
        color: PanelPalette.white(root.isFromMe ? 0.1 : 0.055)
    }
    Row {
        id: row
        x: 11
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        FileIcon {
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            url: root.attachment.url
        }
        Text {
            objectName: "fileName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 220 - 22 - 24 - 8)
            text: root.attachment.name
            font: Fonts.system(12)
            color: PanelPalette.white(0.92)
            elide: Text.ElideMiddle
            maximumLineCount: 1
        }
    }
    TapHandler { onTapped: root.module.openFile(root.attachment.url) }
    DragHandler { id: drag; target: null }
    Drag.active: drag.active
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: ({ "text/uri-list": String(root.attachment.url) })
}
