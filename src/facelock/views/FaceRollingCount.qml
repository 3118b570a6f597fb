import QtQuick
import Zarn.Ui

// A count whose digits roll: the old number slides up and out while the new one comes in from
// below (a smaller number comes from above). Two stacked texts, clipped to one line.
Item {
    id: root

    property int value: 0
    // The number as shown, in the locale's digits.
    property string text: String(value)
    property font font
    property color color
    property int duration: Motion.content.durationMs

    property string previousText: text
    property real progress: 1
    property int direction: 1

    implicitWidth: Math.max(current.implicitWidth, previous.implicitWidth)
    implicitHeight: current.implicitHeight
    clip: true

    onValueChanged: {
        direction = value >= lastValue ? 1 : -1
        lastValue = value
        roll.restart()
    }
    property int lastValue: value
    onTextChanged: if (!roll.running) previousText = text

    NumberAnimation {
        id: roll
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: Motion.reduceMotion ? 0 : root.duration
        easing.type: Easing.OutCubic
        onFinished: root.previousText = root.text
    }

    Text {
        id: previous
        objectName: "rollingPrevious"
        text: root.previousText
        font: root.font
        color: root.color
        y: -root.direction * root.progress * root.height
        opacity: root.previousText === root.text ? 0 : 1 - root.progress
    }
    Text {
        id: current
        objectName: "rollingCurrent"
        text: root.text
        font: root.font
        color: root.color
        y: root.previousText === root.text ? 0 : root.direction * (1 - root.progress) * root.height
        opacity: root.previousText === root.text ? 1 : root.progress
    }
}
