import QtQuick
import Zarn.Home

// Spreads its visible children over its width: the first at the left inset, the last ending at the
// right inset and the others evenly between; with too little room the gaps shrink to
// `minimumSpacing` and the row runs past the right inset. Each child keeps its own size and is
// centred vertically.
Item {
    id: root

    property real inset: 9
    property real minimumSpacing: 2
    readonly property var shown: {
        const list = []
        for (let i = 0; i < children.length; ++i) {
            if (children[i].visible)
                list.push(children[i])
        }
        return list
    }
    readonly property var widths: shown.map(child => child.width)
    readonly property var positions: HomeMath.evenRowPositions(widths, width, inset, minimumSpacing)

    implicitWidth: HomeMath.evenRowIdealWidth(widths, inset, minimumSpacing)
    implicitHeight: Math.max(0, ...shown.map(child => child.height))

    onPositionsChanged: place()
    onHeightChanged: place()
    function place() {
        for (let i = 0; i < shown.length; ++i) {
            shown[i].x = positions[i]
            shown[i].y = (height - shown[i].height) / 2
        }
    }
}
