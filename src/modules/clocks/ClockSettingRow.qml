import QtQuick
import Zarn.Clocks
import Zarn.Ui

// A chosen zone on the page: its sun or moon, city and detail (country · offset), its time, and a
// remove button that is dimmed and inert while only two zones are chosen.
Item {
    id: root

    property string identifier
    property date now
    property bool canRemove: false
    readonly property var face: ClockFaces.face(identifier, now)

    signal remove()

    implicitWidth: 240
    implicitHeight: 34
    height: 34

    ContinuousRect {
        anchors.fill: parent
        radius: 9
        color: PanelPalette.surface
    }
    DaylightMark {
        id: mark
        objectName: "daylightMark"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        isDay: root.face.isDay
        size: 10
    }
    Column {
        anchors.left: mark.right
        anchors.leftMargin: 8
        anchors.right: time.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            objectName: "cityLabel"
            width: parent.width
            text: root.face.city
            font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.primaryText
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            objectName: "detailLine"
            width: parent.width
            text: root.face.detail
            font: Fonts.system(10)
            color: PanelPalette.tertiaryText
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
    Text {
        id: time
        objectName: "rowTime"
        anchors.right: removeButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.face.dayPeriod.length > 0 ? root.face.time + " " + root.face.dayPeriod : root.face.time
        font: Fonts.monospacedDigits(13, Font.Medium)
        color: PanelPalette.secondaryText
    }
    WidgetRoundButton {
        id: removeButton
        objectName: "removeButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        symbol: "minus"
        label: qsTr("Retirer %1").arg(root.face.city)
        isEnabled: root.canRemove
        onClicked: root.remove()
    }
}
