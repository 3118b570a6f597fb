import QtQuick
import Zarn.Ui

// The card header's temperature: the processors' average (rolling by its Celsius value), or the
// thermal state's label without sensors; nothing before the first sample.
Item {
    id: root

    required property var face

    objectName: "temperatureBadge"
    property bool showsIcon: true
    // The thermal label may shrink to 0.8 of its size and give way when space is short.
    property bool shrinks: false

    visible: face.hasSnapshot
    implicitWidth: face.hasSnapshot ? row.implicitWidth : 0
    implicitHeight: row.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: face.hasSensors ? qsTr("Température du processeur") : ""
    Accessible.description: face.hasSensors ? face.temperatureText : face.thermalLabel

    Row {
        id: row
        spacing: 3
        width: root.shrinks ? Math.min(implicitWidth, root.width) : implicitWidth
        Symbol {
            objectName: "badgeIcon"
            visible: root.showsIcon
            anchors.verticalCenter: parent.verticalCenter
            name: "thermometer.medium"
            size: 9
            color: root.face.hasSensors ? PanelPalette.secondaryText : PanelPalette.tertiaryText
        }
        MonitorNumber {
            objectName: "badgeTemperature"
            visible: root.face.hasSensors
            anchors.verticalCenter: parent.verticalCenter
            text: root.face.temperatureText || ""
            value: root.face.temperatureValue
            size: 10.5
            weight: Font.DemiBold
            color: PanelPalette.secondaryText
        }
        Text {
            objectName: "badgeThermal"
            visible: !root.face.hasSensors
            anchors.verticalCenter: parent.verticalCenter
            width: root.shrinks ? Math.max(0, Math.min(implicitWidth, root.width - x)) : implicitWidth
            text: root.face.thermalLabel || ""
            font: Fonts.system(10, Font.Medium, Fonts.Rounded)
            color: PanelPalette.tertiaryText
            maximumLineCount: 1
            fontSizeMode: root.shrinks ? Text.HorizontalFit : Text.FixedSize
            minimumPointSize: 8
            elide: root.shrinks ? Text.ElideRight : Text.ElideNone
        }
    }
}
