import QtQuick

// A rounded rectangle stroked inside its edge with a dashed line; it takes no pointer events.
Canvas {
    id: root

    property real radius: 14
    property real lineWidth: 1.5
    property real dash: 4
    property real gap: 3
    property color strokeColor: "white"

    enabled: false
    onRadiusChanged: requestPaint()
    onStrokeColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (strokeColor.a <= 0)
            return
        const inset = lineWidth / 2
        const w = width - lineWidth
        const h = height - lineWidth
        const r = Math.max(0, Math.min(radius - inset, w / 2, h / 2))
        ctx.lineWidth = lineWidth
        ctx.strokeStyle = strokeColor
        ctx.setLineDash([dash / lineWidth, gap / lineWidth])
        ctx.beginPath()
        ctx.roundedRect(inset, inset, w, h, r, r)
        ctx.stroke()
    }
}
