import QtQuick
import Zarn.Home
import Zarn.Ui

// The frame of a large home card: padded content at a fixed height on a faint rounded fill. With
// `opens` the whole tile is a button (signal `open`) that brightens, glows under the pointer and
// grows by 1 % on hover; without, the tile is passive.
Item {
    id: root

    default property alias content: body.data
    // The tile's fixed height in points.
    property real tileHeight: 90
    // Whether the tile opens something when clicked.
    property bool opens: false
    readonly property bool hovered: hover.hovered

    signal open()

    implicitWidth: 160
    implicitHeight: tileHeight
    height: tileHeight

    HoverHandler { id: hover }
    MotionValue { id: light; objectName: "summaryLight"; target: root.opens && root.hovered ? 1 : 0; curve: Motion.hover }

    Pressable {
        id: press
        objectName: "summaryPress"
        anchors.fill: parent
        pressedScale: root.opens ? 0.985 : 1
        actionEnabled: root.opens
        takesPresses: root.opens
        hitShape: fill
        scale: 1 + 0.01 * light.value
        onClicked: root.open()

        // Content running past the padding is cut at the tile's edge (square corners: the
        // software renderer draws no rounded masks).
        Item {
            width: root.width
            height: root.height
            clip: true

            ContinuousRect {
                id: fill
                objectName: "summaryFill"
                anchors.fill: parent
                radius: 14
                color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
            }
            CursorGlow {
                objectName: "summaryGlow"
                visible: root.opens
                anchors.fill: parent
                cornerRadius: 14
                intensity: 0.055
                radius: 110
            }
            Item {
                id: body
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 10
                anchors.bottomMargin: 10
            }
        }
    }
}
