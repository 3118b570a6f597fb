import QtQuick
import Zarn.Ui
import Zarn.Lamp
import Zarn.Services

// The lamp's switch, on a quiet rounded row.
Item {
    id: root

    required property SignalsModule module
    readonly property SignalLamp lamp: module.lamp

    implicitHeight: row.implicitHeight + 16

    ContinuousRect {
        anchors.fill: parent
        radius: 9
        color: PanelPalette.surface
    }
    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 24
        spacing: 8
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            name: "keyboard"
            size: 11
            color: PanelPalette.tertiaryText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 15 - lampSwitch.width - 2 * parent.spacing
            text: qsTr("La LED clignote quand je tape")
            font: Fonts.system(12, Font.Medium)
            color: PanelPalette.primaryText
            elide: Text.ElideRight
        }
        ZarnSwitch {
            id: lampSwitch
            objectName: "lampSwitch"
            anchors.verticalCenter: parent.verticalCenter
            isOn: root.lamp.enabledStorage
            // Disabled once the back end, made, said it can show nothing.
            isEnabled: root.lamp.probedAvailability !== false
            onToggled: (on) => root.module.toggle(on)
        }
    }
}
