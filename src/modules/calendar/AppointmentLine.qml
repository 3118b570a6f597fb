import QtQuick
import Zarn.Ui

// One appointment on one line of the card: its calendar's colour, its time, its title and where it
// stands relative to now. The time and relative texts are never cut; the title is.
Item {
    id: root

    // A line of the module's face: title, timeText, relativeText, inProgress, tint.
    required property var line
    readonly property color ink: line.inProgress ? PanelPalette.secondaryText : PanelPalette.tertiaryText

    implicitHeight: 18
    height: 18

    ContinuousRect {
        id: bar
        objectName: "tintBar"
        anchors.verticalCenter: parent.verticalCenter
        width: 3
        height: 14
        capsule: true
        color: root.line.tint !== undefined ? root.line.tint : PanelPalette.tertiaryText
    }
    Text {
        id: time
        objectName: "lineTime"
        anchors.left: bar.right
        anchors.leftMargin: 7
        anchors.verticalCenter: parent.verticalCenter
        text: root.line.timeText
        font: Fonts.monospacedDigits(10.5)
        color: root.ink
    }
    Text {
        objectName: "lineTitle"
        anchors.left: time.right
        anchors.leftMargin: 7
        anchors.right: relative.left
        anchors.rightMargin: 7 + 4
        anchors.verticalCenter: parent.verticalCenter
        text: root.line.title
        font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
        color: PanelPalette.primaryText
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: relative
        objectName: "lineRelative"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.line.relativeText
        font: Fonts.system(10)
        color: root.ink
    }
}
