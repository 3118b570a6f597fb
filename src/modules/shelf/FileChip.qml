import QtQuick
import QtQuick.Controls.Basic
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
    ToolTip.visible: hover.hovered && root.name.length > 0
    ToolTip.delay: 700
    ToolTip.text: root.name

    DragHandler { id: drag; target: null }
    Drag.active: drag.active
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: ({ "text/uri-list": root.url.toString() })
}
