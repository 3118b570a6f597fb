import QtQuick
import Zarn.Home
import Zarn.Ui

// A tile's entrance: it fades and grows in (from 0.96) with the content curve, `index` × 0.03 s
// after it came on screen, so the page's tiles arrive one after another. Bind the tile's opacity
// and scale to `opacity` and `scale`.
QtObject {
    id: root

    property int index: 0
    readonly property real opacity: progress.value
    readonly property real scale: 0.96 + 0.04 * progress.value

    property DelayedSwitch shown: DelayedSwitch {
        wanted: true
        delaysFirst: true
        delay: root.index * 0.03
    }
    property MotionValue progress: MotionValue {
        target: root.shown.value ? 1 : 0
        curve: Motion.content
    }
}
