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

    // The drag starts from here, not from a binding on Drag.active: an automatic drag runs to its
    // end inside the write and sets Drag.active back itself, which a binding takes for a loop.
    DragHandler {
        target: null
        onActiveChanged: if (active) root.Drag.active = true
    }
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: ({ "text/uri-list": root.url.toString() })
}
