import QtQuick
import Zarn.Ui
import Zarn.FaceLock
import Zarn.FaceLockViews

// The account page's slim row into the face lock's settings: its state in one line and "Régler".
Pressable {
    id: root

    property QtObject controller: FaceLockKey.controller
    readonly property bool isHovered: hovered
    readonly property bool lockIsOn: controller ? controller.isLockEnabled === true : false
    readonly property string summary: controller
        ? FaceProfileText.statusSummary(lockIsOn, controller.scope, controller.usableProfileCount > 0,
                                        controller.profileCount > 0 && controller.usableProfileCount === 0) : ""

    signal open()

    pressedScale: 0.99
    hitShape: background
    label: qsTr("Verrou visage")
    implicitHeight: 30
    implicitWidth: 300
    onClicked: root.open()

    MotionValue { id: hover; target: root.isHovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: background
        width: root.width
        height: root.height
        radius: 9
        color: PanelPalette.white(0.055 + (0.10 - 0.055) * hover.value)
    }

    Row {
        x: 10
        width: root.width - 20
        height: root.height
        spacing: 8
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            name: "faceid"
            size: 12
            color: PanelPalette.white(root.lockIsOn ? 0.92 : 0.3)
        }
        Text {
            id: rowTitle
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Verrou visage")
            font: Fonts.system(11.5, Font.Medium)
            color: PanelPalette.white(0.92)
        }
        Text {
            objectName: "accountRowSummary"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - 15 - rowTitle.implicitWidth - adjust.implicitWidth - 3 * parent.spacing - 8)
            text: root.summary
            font: Fonts.system(11.5)
            color: PanelPalette.white(0.45)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Row {
            id: adjust
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            readonly property color ink: PanelPalette.white(0.45 + 0.47 * hover.value)
            Text {
                objectName: "accountRowAdjust"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Régler")
                font: Fonts.system(11, Font.Medium)
                color: adjust.ink
            }
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.right"
                size: 9
                color: adjust.ink
            }
        }
    }
}
