import QtQuick
import Zarn.Home
import Zarn.Ui

// The frame of a small home card: a column of content 47 points high on a rounded fill that the
// card may highlight. With `opens` the whole tile, padding included, is a button.
Item {
    id: root

    default property alias content: column.data
    // The card's choice: the brighter fill.
    property bool isHighlighted: false
    property bool opens: false

    signal open()

    implicitWidth: 120
    implicitHeight: 47
    height: 47

    Pressable {
        anchors.fill: parent
        objectName: "stashPress"
        pressedScale: root.opens ? 0.99 : 1
        actionEnabled: root.opens
        takesPresses: root.opens
        hitShape: fill
        onClicked: root.open()

        Item {
            width: root.width
            height: root.height

            ContinuousRect {
                id: fill
                objectName: "stashFill"
                anchors.fill: parent
                radius: 14
                color: root.isHighlighted ? PanelPalette.surfaceRaised : PanelPalette.surface
            }
            Column {
                id: column
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
            }
        }
    }
}
