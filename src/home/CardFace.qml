import QtQuick
import Zarn.Ui

// One of a card's two faces (the large slot's and the small one's), made while it shows or fades:
// a card carries only the face its slot shows, and both only while one fades into the other.
//     CardFace { shown: root.isLarge; width: root.width; sourceComponent: SummaryTile { … } }
// The face takes the loader's width and gives it its height.
Loader {
    property bool shown: false

    active: shown || opacity > 0
    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Motion.content.durationMs } }
}
