import QtQuick
import Zarn.Ui

// The capsule that shows an announcement near the bottom of the panel. It fades in and out with a
// small rise, keeps showing its last text while it fades out, and never takes the pointer: clicks
// reach the views beneath it.
Item {
    id: root

    // The announcement on show; null while none is.
    property var message: null
    readonly property bool shown: message !== null && message !== undefined
    // The text drawn: the last announcement, kept while the capsule fades out.
    property string text

    onMessageChanged: if (message !== null && message !== undefined) text = message
    Component.onCompleted: if (shown) text = message

    implicitWidth: label.implicitWidth + 28
    implicitHeight: label.implicitHeight + 16
    enabled: false
    opacity: appear.value
    visible: opacity > 0.01

    MotionValue { id: appear; objectName: "toastAppear"; target: root.shown ? 1 : 0; curve: Motion.content }
    transform: Translate { y: Motion.usesTranslation ? (1 - appear.value) * 8 : 0 }

    ContinuousRect {
        anchors.fill: parent
        capsule: true
        color: PanelPalette.surfaceRaised
    }
    Text {
        id: label
        objectName: "toastText"
        anchors.centerIn: parent
        text: root.text
        font: Fonts.system(11.5, Font.Medium)
        color: PanelPalette.primaryText
    }
}
