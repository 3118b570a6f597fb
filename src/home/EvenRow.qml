import QtQuick
import Zarn.Home
import Zarn.Ui

// Spreads its visible children over its width: the first at the left inset, the last ending at the
// right inset and the others evenly between; with too little room the gaps shrink to
// `minimumSpacing` and the row runs past the right inset. Each child keeps its own size and is
// centred vertically.
//
// When a child arrives, leaves or changes width, the others slide to their new places with the
// content motion; a child taking a place appears right on it, and a change of the row's own width
// moves everyone at once. A child with a `leaving` property set to true gives its place up at once
// but stays drawn where it was, for its own fade out.
Item {
    id: root

    property real inset: 9
    property real minimumSpacing: 2
    readonly property var shown: {
        const list = []
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child.visible && child.leaving !== true)
                list.push(child)
        }
        return list
    }
    readonly property var widths: shown.map(child => child.width)
    readonly property var positions: HomeMath.evenRowPositions(widths, width, inset, minimumSpacing)

    implicitWidth: HomeMath.evenRowIdealWidth(widths, inset, minimumSpacing)
    implicitHeight: Math.max(0, ...shown.map(child => child.height))

    // One slide per child that ever took a place, [{child, motion}]; the child's x follows it.
    property var _slides: []
    // The children of the last placement, and the row's width then.
    property var _placed: []
    property real _placedWidth: -1

    Component {
        id: slide
        MotionValue { curve: Motion.content }
    }

    function _slideOf(child, x) {
        for (const entry of _slides) {
            if (entry.child === child)
                return entry.motion
        }
        const motion = slide.createObject(root, { target: x })
        _slides.push({ child: child, motion: motion })
        child.x = Qt.binding(() => motion.value)
        return motion
    }

    onPositionsChanged: place()
    onHeightChanged: place()
    function place() {
        const resized = width !== _placedWidth
        _placedWidth = width
        const count = Math.min(shown.length, positions.length)
        for (let i = 0; i < count; ++i) {
            const child = shown[i]
            const motion = _slideOf(child, positions[i])
            motion.target = positions[i]
            if (resized || !_placed.includes(child))
                motion.snap()
            child.y = (height - child.height) / 2
        }
        _placed = shown
    }
}
