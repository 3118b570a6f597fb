import QtQuick
import Zarn.Ui

// A shelved file's icon, its name as tooltip; dragged out, it carries the file.
Item {
    id: root

    required property url url
    required property string name
    property real size: 26

    width: size
    height: size

    FileIcon {
        anchors.fill: parent
        url: root.url
    }
    HoverHandler { id: hover }
    HoverTip {
        text: root.name
        hovered: hover.hovered
    }

    DragHandler { id: drag; target: null }
    Drag.active: drag.active
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: ({ "text/uri-list": root.url.toString() })
}
