// A home of what the panel's cards are made of: continuous shapes, texts in two sizes, symbols and a
// plain rectangle, for the pictures of the reveal's frames.
import QtQuick
import Zarn.Ui
Item {
    property var registry
    property var presentation
    Row {
        x: 8; y: 8
        spacing: 8
        Repeater {
            model: ["Agenda", "Météo", "Copié"]
            ContinuousRect {
                required property string modelData
                width: 150; height: 96; radius: 14
                color: PanelPalette.surface
                Symbol { x: 12; y: 12; name: "calendar"; size: 14 }
                Text { x: 32; y: 10; text: modelData; color: PanelPalette.primaryText; font: Fonts.system(13, Font.DemiBold) }
                Text { x: 12; y: 40; width: 126; wrapMode: Text.Wrap; text: "Trois rendez-vous aujourd'hui, le premier à 9 h"
                       color: PanelPalette.secondaryText; font: Fonts.system(11) }
            }
        }
    }
    ContinuousRect {
        x: 8; y: 112; width: 466; height: 40; capsule: true
        color: PanelPalette.surface
        borderColor: PanelPalette.tertiaryText; borderWidth: 1
        Rectangle { x: 14; y: 12; width: 16; height: 16; radius: 4; color: "#3b82f6" }
        Text { x: 40; y: 11; text: "Rechercher"; color: PanelPalette.tertiaryText; font: Fonts.system(12) }
    }
    // Draws nothing: tells whether the pointer rests on the home.
    MouseArea {
        objectName: "homeHover"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }
}
