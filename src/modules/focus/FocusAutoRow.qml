import QtQuick
import Zarn.Ui
import Zarn.Focus

// The automatic chaining switch.
Item {
    id: root

    required property FocusModule module

    ContinuousRect { anchors.fill: parent; radius: 9; color: PanelPalette.white(0.055) }
    Symbol {
        id: icon
        x: 10
        width: 15
        anchors.verticalCenter: parent.verticalCenter
        name: "arrow.triangle.2.circlepath"
        size: 11
        color: PanelPalette.white(0.30)
    }
    Text {
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: toggle.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Enchaîner automatiquement")
        font: Fonts.system(11.5, Font.Medium)
        color: PanelPalette.white(0.92)
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: 9 * 0.75 // the font of a half size is set in points (Fonts.system)
        elide: Text.ElideRight
    }
    ZarnSwitch {
        id: toggle
        objectName: "autoSwitch"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        onToggled: on => {
            root.module.tap()
            root.module.timer.setAutoStartsNext(on)
        }
    }
    // The switch flips itself on a click; the timer's value stays its source.
    Binding { target: toggle; property: "isOn"; value: root.module.timer.autoStartsNext }
}
