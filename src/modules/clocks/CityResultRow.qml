import QtQuick
import Zarn.Ui

// A city found by the search: its name and country, and a plus that lights up under the pointer.
// A click adds it.
Pressable {
    id: root

    // {identifier, city, country ("" without one)}.
    property var place

    pressedScale: 0.98
    hitShape: surface
    label: qsTr("Ajouter %1").arg(place.city)
    implicitWidth: 214
    implicitHeight: 28
    height: 28

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: surface
        anchors.fill: parent
        radius: 8
        color: PanelPalette.white(0.10 * light.value)
    }
    Column {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: plus.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "resultCity"
            width: parent.width
            text: root.place.city
            font: Fonts.system(11.5, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.primaryText
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            objectName: "resultCountry"
            visible: text.length > 0
            width: parent.width
            text: root.place.country
            font: Fonts.system(9.5)
            color: PanelPalette.tertiaryText
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
    Item {
        id: plus
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        ContinuousRect {
            anchors.fill: parent
            capsule: true
            color: PanelPalette.blend(PanelPalette.surface, PanelPalette.white(0.92), light.value)
        }
        Symbol {
            anchors.centerIn: parent
            name: "plus"
            size: 9
            color: PanelPalette.blend(PanelPalette.tertiaryText, PanelPalette.grey(0.08), light.value)
        }
    }
}
