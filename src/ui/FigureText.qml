import QtQuick
import Zarn.Ui

// A changing figure (a countdown, a reading): when its text changes, the new text rolls in, up when
// the value grew and down when it shrank, or cross-fades when the motion profile does not move
// content. Set `value` with the text so the roll knows its direction.
Item {
    id: root

    property string text
    // The number shown, when there is one: it decides the roll's direction.
    property var value: undefined
    property font font: Fonts.system(12)
    property color color: PanelPalette.primaryText
    // Whether the change animates (a clock that does not animate its tick sets false).
    property bool animated: true

    property string _previous
    property var _previousValue: undefined
    property real _direction: 1

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight
    baselineOffset: current.baselineOffset
    clip: true

    onTextChanged: {
        if (!animated || _previous === text || _previous === "") {
            _previous = text
            _previousValue = value
            return
        }
        outgoing.text = _previous
        _direction = (value !== undefined && _previousValue !== undefined && value < _previousValue) ? -1 : 1
        _previous = text
        _previousValue = value
        change.snap()
        change.target = 0
        change.snap()
        change.target = 1
    }
    Component.onCompleted: { _previous = text; _previousValue = value }

    MotionValue { id: change; target: 1; curve: Motion.content }

    readonly property real _travel: Motion.usesTranslation ? height * 0.6 : 0

    Text {
        id: outgoing
        objectName: "outgoing"
        visible: change.value < 1
        font: root.font
        color: root.color
        opacity: 1 - change.value
        y: -root._direction * root._travel * change.value
    }
    Text {
        id: current
        objectName: "current"
        text: root.text
        font: root.font
        color: root.color
        opacity: change.value
        y: root._direction * root._travel * (1 - change.value)
    }
}
