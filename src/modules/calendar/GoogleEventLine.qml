import QtQuick
import Zarn.Ui

// One event on one line of the card: its calendar's colour, its time, its title and, on the large
// tile, how soon it starts. The time and countdown are never cut on the large tile; the title is.
// On the small tile a clock time is never cut either ("1:21 PM" read "1:21 …"); a long text in its
// place ("Toute la journée") is cut past 45 % of the line, so the title always keeps room for a
// few letters and its ellipsis.
Item {
    id: root

    // A line of the module's face: title, whenText, countdown, inProgress, tint.
    required property var line
    property bool isCompact: false
    readonly property color ink: line.inProgress ? PanelPalette.secondaryText : PanelPalette.tertiaryText

    implicitHeight: isCompact ? Math.max(12, title.implicitHeight) : 18
    height: implicitHeight

    ContinuousRect {
        id: bar
        objectName: "tintBar"
        anchors.verticalCenter: parent.verticalCenter
        width: 3
        height: root.isCompact ? 12 : 14
        capsule: true
        color: root.line.tint !== undefined ? root.line.tint : PanelPalette.tertiaryText
    }
    Text {
        id: time
        objectName: "lineTime"
        anchors.left: bar.right
        anchors.leftMargin: root.isCompact ? 6 : 7
        anchors.verticalCenter: parent.verticalCenter
        readonly property bool isClock: /\d/.test(text)
        width: root.isCompact && !isClock ? Math.min(implicitWidth, Math.max(0, (root.width - x - anchors.leftMargin) * 0.45))
                                          : implicitWidth
        text: root.line.whenText
        font: Fonts.monospacedDigits(10.5)
        color: root.ink
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: title
        objectName: "lineTitle"
        anchors.left: time.right
        anchors.leftMargin: root.isCompact ? 6 : 7
        anchors.right: countdown.visible ? countdown.left : parent.right
        anchors.rightMargin: countdown.visible ? 4 : 0
        anchors.verticalCenter: parent.verticalCenter
        text: root.line.title
        font: Fonts.system(root.isCompact ? 12 : 12.5, Font.Medium, Fonts.Rounded)
        color: PanelPalette.primaryText
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: countdown
        objectName: "lineCountdown"
        visible: !root.isCompact && root.line.countdown.length > 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.line.countdown
        font: Fonts.system(10)
        color: root.ink
    }
}
