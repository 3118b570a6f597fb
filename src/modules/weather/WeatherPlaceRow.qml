import QtQuick
import Zarn.Ui

// One place found by the search: its flag (a pin without one), its name and where it lies, and a
// check mark on the place already chosen. Clicking it chooses the place.
Pressable {
    id: root

    // A result of the picker (see WeatherModule.describePicker).
    property var place: ({})
    readonly property bool isCurrent: place.isCurrent === true

    pressedScale: 0.99
    hitShape: fill
    label: place.name ?? ""
    implicitHeight: 26
    height: 26
    Accessible.selected: isCurrent

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    Rectangle {
        id: fill
        width: root.width
        height: root.height
        radius: 8
        color: PanelPalette.white(0.10 * light.value)
    }
    Row {
        x: 10
        width: root.width - 20
        height: root.height
        spacing: 9

        Text {
            objectName: "placeFlag"
            width: 18
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.place.flag ?? ""
            font: Fonts.system(13)
        }
        Text {
            id: name
            objectName: "placeName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - 18 - 9)
            text: root.place.name ?? ""
            font: Fonts.system(12.5, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.primaryText
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            objectName: "placeSubtitle"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, parent.width - 18 - 9 - name.width - 9 - (check.visible ? check.width + 13 : 4)))
            text: root.place.subtitle ?? ""
            font: Fonts.system(11)
            color: PanelPalette.tertiaryText
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
    Symbol {
        id: check
        objectName: "currentMark"
        visible: root.isCurrent
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "checkmark"
        size: 10
        color: PanelPalette.primaryText
    }
}
