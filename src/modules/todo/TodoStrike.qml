import QtQuick
import Zarn.Ui
import Zarn.Home

// A 1-point line over a title that draws itself from left to right when turned on (after 0.12 s
// over 0.24 s) and goes in 0.12 s when turned off; a fade under reduced motion. Takes no clicks.
Item {
    id: root

    property bool isOn: false
    property color color: PanelPalette.secondaryText

    readonly property bool moves: Motion.usesTranslation
    property real drawn: isOn || !moves ? 1 : 0
    property real lineOpacity: isOn ? 1 : 0
    Behavior on drawn {
        enabled: root.moves
        SequentialAnimation {
            PauseAnimation { duration: root.isOn ? 120 : 0 }
            NumberAnimation { duration: root.isOn ? 240 : 120; easing.type: root.isOn ? Easing.OutQuad : Easing.InQuad }
        }
    }
    Behavior on lineOpacity {
        NumberAnimation { duration: root.moves ? (root.isOn ? 240 : 120) : Motion.toggle.durationMs }
    }

    Rectangle {
        objectName: "strikeLine"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        color: root.color
        opacity: root.lineOpacity
        transformOrigin: Item.Left
        transform: Scale { xScale: root.drawn; origin.x: 0 }
    }
}
