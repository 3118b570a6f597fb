import QtQuick
import Zarn.Ui
import Zarn.Notch

// The timer wing: a ring of the remaining fraction and the remaining time.
Row {
    id: root

    required property EdgeNotchPresentation presentation
    readonly property real progress: presentation.timerProgress
    readonly property string label: presentation.timerLabel
    readonly property color accent: Qt.rgba(0.96, 0.94, 0.90, 1)

    spacing: 5
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Session Focus, %1 restantes").arg(label)

    Canvas {
        id: ring
        objectName: "timerRing"
        width: 13
        height: 13
        anchors.verticalCenter: parent.verticalCenter
        property real progress: root.progress
        onProgressChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = 5.5
            ctx.lineWidth = 2
            ctx.lineCap = "butt"
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.14)
            ctx.beginPath()
            ctx.arc(6.5, 6.5, r, 0, 2 * Math.PI)
            ctx.stroke()
            if (progress <= 0)
                return
            ctx.lineCap = "round"
            ctx.strokeStyle = root.accent
            ctx.beginPath()
            ctx.arc(6.5, 6.5, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.min(1, progress))
            ctx.stroke()
        }
    }

    Text {
        objectName: "timerLabel"
        width: 37
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        color: root.accent
        font: Fonts.system(12, Font.DemiBold)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        elide: Text.ElideNone
        maximumLineCount: 1
        horizontalAlignment: Text.AlignLeft
        Accessible.ignored: true
    }
}
