import QtQuick
import Zarn.Music
import Zarn.Ui

// The thin progress row of the large card: the played share in the cover's tint and the times.
Row {
    id: root

    required property MusicController controller

    spacing: 7

    Item {
        id: bar
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - times.width - root.spacing
        height: 6
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 3; radius: 1.5; color: PanelPalette.white13 }
        Rectangle {
            objectName: "progressFill"
            anchors.verticalCenter: parent.verticalCenter
            width: root.controller.progress * bar.width
            height: 3
            radius: 1.5
            color: root.controller.artworkAccent.valid ? root.controller.artworkAccent : PanelPalette.secondaryText
        }
    }
    Text {
        id: times
        objectName: "progressTimes"
        anchors.verticalCenter: parent.verticalCenter
        text: MusicViews.timeText(root.controller.displayPosition) + " / " + MusicViews.timeText(root.controller.state.duration)
        font: Fonts.monospacedDigits(9.5)
        color: PanelPalette.tertiaryText
    }
}
