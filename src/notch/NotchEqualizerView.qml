import QtQuick
import Zarn.Notch

// The live equalizer, or its still frame when `rendersStill` asks for one. `styleName` is
// "indicator" or "wing".
Item {
    id: root

    property bool reduceMotion: false
    property string styleName: "indicator"
    property bool rendersStill: false
    readonly property NotchEqualizer equalizer: live

    enabled: false

    NotchEqualizer {
        id: live
        objectName: "equalizer"
        anchors.fill: parent
        styleName: root.styleName
        reduceMotion: root.reduceMotion
        still: root.rendersStill
        stillTime: 1.3
    }
}
