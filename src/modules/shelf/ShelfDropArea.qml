import QtQuick
import Zarn.Shelf

// Takes files and folders dropped on the shelf; `isTargeted` while a drag of local files is over.
DropArea {
    id: root

    required property ShelfModule module
    property bool isTargeted: false

    keys: ["text/uri-list"]
    onEntered: (drag) => {
        const taken = root.module.offersFiles(drag.urls)
        drag.accepted = taken
        root.isTargeted = taken
    }
    onExited: root.isTargeted = false
    onDropped: (drop) => {
        root.isTargeted = false
        if (!root.module.offersFiles(drop.urls))
            return
        root.module.drop(drop.urls)
        drop.accept(Qt.CopyAction)
    }
}
