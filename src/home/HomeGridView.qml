import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel

// The body of the home page: the cards in their slots and the dock glyphs on their plate, each in
// the frame the grid model plans. In arrange mode a drag of 3 points or more lifts the tile under
// the pointer and the model previews and stores the new order; outside it the grid has no drag
// and clicks reach the cards and glyphs.
Item {
    id: root

    required property HomeGridModel model
    required property SidebarPresentation presentation
    required property HomeEnvironment environment

    implicitHeight: model.height
    height: model.height

    Binding { target: root.model; property: "width"; value: root.width }

    MouseArea {
        id: dragArea
        objectName: "dragArea"
        anchors.fill: parent
        enabled: root.presentation.isArranging
        preventStealing: true
        property point start
        property bool moving: false

        onPressed: mouse => { start = Qt.point(mouse.x, mouse.y); moving = false }
        onPositionChanged: mouse => {
            if (!moving && Math.hypot(mouse.x - start.x, mouse.y - start.y) < 3)
                return
            moving = true
            root.model.dragTo(start, Qt.point(mouse.x, mouse.y))
        }
        onReleased: mouse => {
            if (moving)
                root.model.drop(Qt.point(mouse.x, mouse.y))
            moving = false
            root.model.cancelDrag()
        }
        onCanceled: { moving = false; root.model.cancelDrag() }
    }

    // The dock's plate, behind the glyphs, fading in with the dock row.
    ContinuousRect {
        objectName: "dockPlate"
        readonly property rect frame: root.model.dockFrame
        visible: frame.width > 0
        x: frame.x
        y: frame.y + (Motion.usesTranslation ? 9 * (1 - plateReveal.value) : 0)
        width: frame.width
        height: frame.height
        radius: 14
        color: PanelPalette.surface
        opacity: plateReveal.value
        DelayedSwitch {
            id: plateShown
            wanted: root.presentation.isRevealed
            delay: HomeMath.revealDelay(Math.max(0, root.model.dockRow))
        }
        MotionValue { id: plateReveal; target: plateShown.value ? 1 : 0; curve: Motion.content }
    }

    Repeater {
        model: root.model.modules
        delegate: HomeTile {
            required property var modelData
            module: modelData
            grid: root.model
            presentation: root.presentation
            environment: root.environment
        }
    }
}
