import QtQuick
import Zarn.Music
import Zarn.Ui

// One line of text that scrolls in an endless loop when it is wider than its room, the panel is
// shown and motion is not reduced; otherwise it is cut to its room. A new text or width restarts
// the loop from its beginning.
Item {
    id: root

    property string text
    property font font: Fonts.system(12)
    property color color: PanelPalette.primaryText
    // The gap between the end of the text and its repeat.
    property real spacing: 46
    property real pointsPerSecond: 30
    property bool revealed: true

    readonly property real contentWidth: measure.advanceWidth
    readonly property bool scrolls: MusicViews.marqueeScrolls(contentWidth, width, Motion.reduceMotion, revealed)
    readonly property bool looping: loop.running

    implicitHeight: still.implicitHeight
    clip: true

    function restart() {
        loop.stop()
        row.x = 0
        const travel = MusicViews.marqueeTravel(contentWidth, spacing)
        if (!scrolls || !(travel > 0))
            return
        loop.to = -travel
        loop.duration = MusicViews.marqueeDuration(contentWidth, spacing, pointsPerSecond) * 1000
        loop.start()
    }
    onScrollsChanged: restart()
    onContentWidthChanged: restart()
    onTextChanged: restart()
    onWidthChanged: if (scrolls) restart()

    TextMetrics { id: measure; text: root.text; font: root.font }

    Text {
        id: still
        objectName: "marqueeStill"
        visible: !root.scrolls
        width: root.width
        text: root.text
        font: root.font
        color: root.color
        elide: Text.ElideRight
        maximumLineCount: 1
        wrapMode: Text.NoWrap
    }
    Row {
        id: row
        objectName: "marqueeRow"
        visible: root.scrolls
        spacing: root.spacing
        Text { text: root.text; font: root.font; color: root.color }
        Text { text: root.text; font: root.font; color: root.color }
    }
    NumberAnimation {
        id: loop
        target: row
        property: "x"
        from: 0
        loops: Animation.Infinite
        easing.type: Easing.Linear
    }
}
