import QtQuick
import Zarn.Ui

// A settings row, 32 points high: a title at the left and its control at the right, on a rounded
// surface.
Item {
    id: root

    property string title
    // The control, drawn at the right.
    default property alias control: slot.data

    implicitWidth: 240
    implicitHeight: 32
    height: 32

    ContinuousRect {
        anchors.fill: parent
        radius: 9
        color: PanelPalette.surface
    }
    Text {
        objectName: "rowTitle"
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width - 20 - 6 - slot.width)
        text: root.title
        font: Fonts.system(11.5)
        color: PanelPalette.secondaryText
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    Item {
        id: slot
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
