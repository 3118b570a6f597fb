import QtQuick
import Zarn.Home

// The face lock's veil over a module's card or a search row: while the lock keeps the module locked it would hide
// the card behind a veil with the module's title. This system has no face lock, so no module is
// ever locked and the card shows as it is.
Item {
    id: root

    property string moduleID
    property string title
    // "card" over a home card, "row" over a row of the search.
    property string shape: "card"
    // The card's own content.
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }
}
