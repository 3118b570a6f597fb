import QtQuick
import Zarn.Ui

// The line under a sign-in form's buttons: the store's error text with its circled mark, on one
// line, the whole text as its tooltip; empty without an error.
Item {
    id: root

    property string text

    implicitHeight: 14

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 5
        visible: opacity > 0
        opacity: shown.value
        MotionValue { id: shown; target: root.text !== "" ? 1 : 0; curve: Motion.content }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "exclamationmark.circle"
            size: 10
            color: PanelPalette.white(0.92)
        }
        Text {
            objectName: "errorText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - 15)
            text: root.text
            font: Fonts.system(11)
            color: PanelPalette.white(0.92)
            maximumLineCount: 1
            elide: Text.ElideRight
            MouseArea {
                id: errorArea
                anchors.fill: parent
                hoverEnabled: true
                HoverRelease { area: errorArea }
                acceptedButtons: Qt.NoButton
                HoverTip {
                    text: root.text
                    hovered: errorArea.containsMouse
                    delay: 600
                }
            }
        }
    }
}
