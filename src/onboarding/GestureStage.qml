import QtQuick
import Zarn.Ui
import Zarn.Onboarding

// A mock screen 158 points high with the panel at its bottom or top edge: a thin black line that
// grows into a small panel, and a pointer that presses the edge while the panel is out.
Item {
    id: stage
    objectName: "gestureStage"

    property bool isTop: false
    property bool isOpen: false
    // The panel then opens at once, with no motion of its own.
    property bool reduceMotion: false
    // The demo whose pointer spring moves the pointer.
    required property GestureDemo demo

    height: 158
    clip: true

    ContinuousRect {
        anchors.fill: parent
        radius: 10
        color: PanelPalette.white(0.055)
        borderWidth: 1
        borderColor: PanelPalette.white(0.07)
    }

    // The panel's motion: out with the reveal, back with the dismissal.
    MotionValue {
        id: openness
        target: stage.isOpen ? 1 : 0
        curve: stage.isOpen ? Motion.reveal : Motion.dismiss
        enabled: !stage.reduceMotion
    }

    Item {
        id: mock
        objectName: "panelMock"
        readonly property real openWidth: 190
        readonly property real openHeight: 92
        width: 74 + (openWidth - 74) * openness.value
        height: 5 + (openHeight - 5) * openness.value
        anchors.horizontalCenter: parent.horizontalCenter
        y: stage.isTop ? 1 : stage.height - 1 - height

        // The shadow falls away from the edge.
        ContinuousRect {
            width: parent.width
            height: parent.height
            y: stage.isTop ? 3 : -3
            radius: 0
            topLeftRadius: stage.isTop ? 0 : 7
            topRightRadius: stage.isTop ? 0 : 7
            bottomLeftRadius: stage.isTop ? 7 : 0
            bottomRightRadius: stage.isTop ? 7 : 0
            color: Qt.rgba(0, 0, 0, 0.5)
            feather: 10
        }
        ContinuousRect {
            anchors.fill: parent
            radius: 0
            topLeftRadius: stage.isTop ? 0 : 7
            topRightRadius: stage.isTop ? 0 : 7
            bottomLeftRadius: stage.isTop ? 7 : 0
            bottomRightRadius: stage.isTop ? 7 : 0
            color: "black"
        }
        Column {
            objectName: "mockContent"
            x: 8
            y: 8
            width: mock.openWidth - 16
            spacing: 5
            opacity: openness.value
            visible: mock.height > 20
            Repeater {
                model: [26, 16, 16]
                ContinuousRect {
                    required property var modelData
                    width: parent.width
                    height: modelData
                    radius: 4
                    color: PanelPalette.white(0.1)
                }
            }
        }
    }

    // The pointer rests 70 points from the edge and presses to 8 points while the panel is out.
    MotionValue {
        id: pointerY
        target: stage.isTop ? (stage.isOpen ? 8 : 70) : stage.height - (stage.isOpen ? 8 : 70)
        curve: stage.demo.pointerSpring
    }
    Cursor {
        objectName: "demoCursor"
        // Where the pointer's tip is, from the stage's top.
        readonly property real tipY: pointerY.value
        x: stage.width / 2 + 6
        y: tipY - (stage.isTop ? 0 : height)
    }
}
