import QtQuick
import Zarn.Home

// The face lock's veil over a module's card: while the lock keeps the module locked it would hide
// the card behind a veil with the module's title. This system has no face lock, so no module is
// ever locked and the card shows as it is.
Item {
    id: root

    property string moduleID
    property string title
    // The card's own content.
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }
}
