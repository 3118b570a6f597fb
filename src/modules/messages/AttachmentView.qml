import QtQuick
import Zarn.Messages
import Zarn.Ui

// One attachment of a message: a picture for an image file, a file row for any other file, and a
// short notice when the file is no longer on disk (or was never named).
Item {
    id: root

    required property MessagesModule module
    // An attachment of a message row: url, mimeType, name.
    required property var attachment
    property bool isFromMe: false
    // "picture", "file" or "unavailable", asked of the disk when the row is made and again at every
    // poll while it shows.
    readonly property string kind: module.attachmentKind(attachment.url, attachment.mimeType, module.fileCheck)

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight

    readonly property Item shown: kind === "picture" ? picture : kind === "file" ? fileRow : missing

    Item {
        id: picture
        objectName: "attachmentPicture"
        visible: root.kind === "picture"
        // The picture's full size fitted into 180 × 180; the placeholder until it has come.
        readonly property size fitted: {
            const d = thumbnail.displaySize
            if (!thumbnail.hasImage || d.width <= 0 || d.height <= 0)
                return Qt.size(140, 100)
            const scale = Math.min(180 / d.width, 180 / d.height)
            return Qt.size(d.width * scale, d.height * scale)
        }
        implicitWidth: fitted.width
        implicitHeight: fitted.height
        width: implicitWidth
        height: implicitHeight
        Accessible.role: Accessible.Button
        Accessible.name: thumbnail.hasImage ? qsTr("Photo, cliquer pour ouvrir") : ""

        ContinuousRect {
            objectName: "picturePlaceholder"
            anchors.fill: parent
            visible: !thumbnail.hasImage
            radius: 10
            color: PanelPalette.white(0.055)
        }
        AttachmentThumbnail {
            id: thumbnail
            objectName: "thumbnail"
            anchors.fill: parent
            radius: 10
            url: picture.visible ? root.attachment.url : ""
        }
        TapHandler {
            enabled: thumbnail.hasImage
            onTapped: root.module.openFile(root.attachment.url)
        }
        DragHandler { id: pictureDrag; target: null; enabled: thumbnail.hasImage }
        Drag.active: pictureDrag.active
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.CopyAction
        Drag.mimeData: ({ "text/uri-list": String(root.attachment.url) })
    }

    Loader {
        id: fileRow
        active: root.kind === "file"
        visible: active
        sourceComponent: AttachmentFileRow {
            module: root.module
            attachment: root.attachment
            isFromMe: root.isFromMe
        }
    }

    Item {
        id: missing
        visible: root.kind === "unavailable"
        implicitWidth: notice.implicitWidth + 22
        implicitHeight: notice.implicitHeight + 14
        width: implicitWidth
        height: implicitHeight
        ContinuousRect {
            anchors.fill: parent
            radius: 13
            color: PanelPalette.white(root.isFromMe ? 0.1 : 0.055)
        }
        Text {
            id: notice
            objectName: "attachmentMissing"
            anchors.centerIn: parent
            text: qsTr("Pièce jointe indisponible")
            // 11.5 points, as the panel's fonts write half points.
            font: Qt.font({ family: Fonts.system(11.5).family, pointSize: 11.5 * 0.75, italic: true })
            color: PanelPalette.white(0.3)
        }
    }
}
