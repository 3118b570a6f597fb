import QtQuick
import Zarn.Ui
import Zarn.Onboarding

// The fourth page: the one gesture, played on a small stage. The mock panel comes out of the thin
// line when the pointer presses the edge and goes back when it moves away, at the bottom, then at
// the top; the label under the stage names the edge.
Item {
    id: page
    objectName: "howItWorksPage"

    // False once the page is leaving: the demo stops there.
    property bool active: true
    // What this session can't do of the gesture; empty: nothing to say.
    property string sessionNote: ""
    // Whether the session draws the thin line at the edge.
    property bool showsEdgeLine: true
    readonly property alias demo: theDemo

    GestureDemo {
        id: theDemo
        objectName: "gestureDemo"
        running: page.active
        reduceMotion: Motion.reduceMotion
    }

    Column {
        id: column
        width: parent.width
        height: parent.height

        Text {
            text: qsTr("Un geste, rien d'autre")
            font: Fonts.system(24, Font.Bold, Fonts.Rounded)
            color: Qt.rgba(0.96, 0.94, 0.90, 1)
        }
        Item { width: 1; height: 8 }
        Text {
            width: parent.width
            objectName: "gestureText"
            text: page.showsEdgeLine
                  ? qsTr("Poussez votre curseur contre le bord de l'écran.\nZarn+ sort du petit trait noir. Éloignez-vous, il repart.\nEn bas ou en haut, au choix — le bord se change dans le menu Zarn+.")
                  : qsTr("Poussez votre curseur contre le bord de l'écran.\nZarn+ en sort. Éloignez-vous, il repart.\nEn bas ou en haut, au choix — le bord se change dans le menu Zarn+.")
            font: Fonts.system(13)
            color: PanelPalette.white(0.45)
            wrapMode: Text.WordWrap
        }
        Row {
            objectName: "sessionNote"
            visible: page.sessionNote.length > 0
            width: parent.width
            topPadding: 8
            spacing: 7
            Symbol {
                name: "exclamationmark.triangle"
                size: 12
                color: Qt.rgba(1, 0.75, 0.3, 0.85)
            }
            Text {
                width: parent.width - 19
                text: page.sessionNote
                font: Fonts.system(12)
                color: Qt.rgba(1, 0.75, 0.3, 0.85)
                wrapMode: Text.WordWrap
            }
        }
        Item { width: 1; height: 16 }
        GestureStage {
            width: parent.width
            isTop: theDemo.isTop
            isOpen: theDemo.isOpen
            reduceMotion: theDemo.reduceMotion
            demo: theDemo
        }
        Item { width: 1; height: 10 }
        Row {
            objectName: "edgeLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 7
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: theDemo.edgeSymbol
                size: 12
                color: PanelPalette.white(0.45)
            }
            Text {
                objectName: "edgeTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: theDemo.edgeTitle
                font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.white(0.45)
            }
        }
    }
    Row {
        anchors.bottom: parent.bottom
        spacing: 8
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "menubar.arrow.up.rectangle"
            size: 12
            color: PanelPalette.white(0.3)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Zarn+ vit dans la zone de notification. Aucune icône dans la barre des tâches.")
            font: Fonts.system(11.5)
            color: PanelPalette.white(0.3)
        }
    }
}
