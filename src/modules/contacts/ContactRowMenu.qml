import QtQuick
import QtQuick.Controls.Basic

// A contact row's menu: one entry per action of the row, dividers where the row has them.
Menu {
    id: menu
    objectName: "contactMenu"

    // Fills the menu with `entries` (the row's menu) and shows it at the pointer; a chosen entry
    // calls `perform` with its action and value.
    function show(entries, perform) {
        while (count > 0)
            takeItem(0).destroy()
        for (const entry of entries) {
            addItem(entry.divider ? divider.createObject(null)
                                  : item.createObject(null, { text: entry.title, kind: entry.action,
                                                              value: entry.value, perform: perform }))
        }
        popup()
    }

    Component {
        id: item
        MenuItem {
            property string kind
            property string value
            property var perform
            objectName: "contactMenuEntry"
            onTriggered: perform(kind, value)
        }
    }
    Component {
        id: divider
        MenuSeparator { objectName: "contactMenuDivider" }
    }
}
