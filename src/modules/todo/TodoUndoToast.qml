import QtQuick
import Zarn.Ui
import Zarn.Home

// The capsule that offers to undo the last deletion. It expires 5 seconds after it appeared, on
// the views' clock; the page makes a new toast for every new undo, so a new undo starts afresh.
Item {
    id: root

    property string message

    signal undo()
    signal expire()

    width: row.implicitWidth + 16
    height: 28

    // Arrives 8 points from below with a fade, or with a fade alone under reduced motion.
    property real shown: 0
    Component.onCompleted: shown = 1
    Behavior on shown { NumberAnimation { duration: Motion.content.durationMs; easing.type: Easing.OutCubic } }
    opacity: shown
    transform: Translate { y: Motion.usesTranslation ? 8 * (1 - root.shown) : 0 }

    DelayedSwitch {
        id: expiry
        wanted: true
        delay: 5
        delaysFirst: true
        onValueChanged: if (value) root.expire()
    }

    Rectangle { y: 4; width: root.width; height: root.height; radius: height / 2; color: Qt.rgba(0, 0, 0, 0.3) }
    ContinuousRect {
        anchors.fill: parent
        capsule: true
        color: PanelPalette.solidGrey12
        borderColor: PanelPalette.outline
        borderWidth: 1
    }
    Row {
        id: row
        x: 12
        height: root.height
        spacing: 10
        Symbol { anchors.verticalCenter: parent.verticalCenter; name: "trash"; size: 10; color: PanelPalette.tertiaryText }
        Text {
            objectName: "toastMessage"
            anchors.verticalCenter: parent.verticalCenter
            text: root.message
            font: Fonts.system(11.5, Font.Medium, Fonts.Rounded)
            color: PanelPalette.primaryText
            maximumLineCount: 1
        }
        Pressable {
            id: button
            objectName: "toastUndo"
            anchors.verticalCenter: parent.verticalCenter
            pressedScale: 0.94
            hitShape: capsule
            label: buttonText.text
            width: buttonText.implicitWidth + 20
            height: 20
            onClicked: root.undo()
            MotionValue { id: light; target: button.hovered ? 1 : 0; curve: Motion.hover }
            ContinuousRect {
                id: capsule
                width: button.width
                height: 20
                capsule: true
                color: PanelPalette.blend(PanelPalette.primaryText, HomeColors.accentCream, light.value)
            }
            Text {
                id: buttonText
                anchors.centerIn: capsule
                //: todo.undo
                text: qsTr("Annuler", "todo.undo")
                font: Fonts.system(11, Font.Bold, Fonts.Rounded)
                color: PanelPalette.ink
            }
        }
    }
}
