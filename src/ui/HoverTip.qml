import QtQuick
import Zarn.Ui

// A short help text for the item it sits in: shown once the pointer has rested on the item a
// moment, gone as soon as the pointer leaves or the text empties. The bubble is made only then, on
// the window's top layer, so no clipping parent cuts it: centred above the item (below it when
// there is no room above), kept inside the nearest enclosing item that sets `keepsTipsInside` (the
// panel's body: the window around it is a transparent margin that may not be drawn at all), or
// inside the window.
Item {
    id: root

    property string text
    // True while the pointer is on the item.
    property bool hovered: false
    property int delay: 700

    readonly property Item host: parent
    readonly property real margin: 6

    // The area the bubble stays in, in the layer's coordinates.
    function bounds(layer) {
        for (let up = root.host; up; up = up.parent) {
            if (up.keepsTipsInside === true) {
                // An item may keep tips inside another one's bounds (`tipsArea`).
                const area = up.tipsArea ? up.tipsArea : up
                return area.mapToItem(layer, 0, 0, area.width, area.height)
            }
        }
        return Qt.rect(0, 0, layer.width, layer.height)
    }
    function open() {
        const layer = root.Window.contentItem
        if (!layer)
            return
        bubble.parent = layer
        bubble.active = true
        const area = bounds(layer)
        const at = root.host.mapToItem(layer, 0, 0)
        const above = at.y - bubble.height - 4
        bubble.x = Math.max(area.x + root.margin,
                            Math.min(at.x + (root.host.width - bubble.width) / 2,
                                     area.x + area.width - bubble.width - root.margin))
        bubble.y = above >= area.y + root.margin ? above : at.y + root.host.height + 4
    }
    function close() {
        bubble.active = false
        bubble.parent = root
    }

    Timer {
        interval: root.delay
        running: root.hovered && root.text.length > 0 && !bubble.active
        onTriggered: root.open()
    }
    onHoveredChanged: if (!hovered) close()
    onTextChanged: if (text.length === 0) close()

    Loader {
        id: bubble
        objectName: "hoverTip"
        active: false
        visible: active
        z: 1000
        sourceComponent: ContinuousRect {
            width: label.width + 16
            height: label.height + 10
            radius: 7
            color: PanelPalette.solidGrey12
            borderWidth: 1
            borderColor: PanelPalette.outline
            Text {
                id: label
                objectName: "hoverTipText"
                x: 8
                y: 5
                width: Math.min(implicitWidth, 240)
                text: root.text
                wrapMode: Text.Wrap
                font: Fonts.system(11)
                color: PanelPalette.primaryText
            }
        }
    }
}
