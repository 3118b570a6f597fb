import QtQuick
import Zarn.Ui

// The page's notice when no conversation can be shown: the trouble's symbol and text, and for a
// refused access the hint and the way out, which on this desktop is the reason there is none.
Item {
    id: root

    // 0 reading, 1 no database, 2 permission denied, 3 damaged.
    property int trouble: 0
    property string noticeText
    property string symbol
    // Shown where the settings button would be.
    property string settingsReason
    readonly property bool isDenied: trouble === 2

    Column {
        objectName: "troubleColumn"
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Symbol {
            objectName: "troubleSymbol"
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.symbol
            size: 30
            color: PanelPalette.white(0.3)
        }
        Text {
            objectName: "troubleText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.noticeText
            font: Fonts.system(13.5, Font.Medium, Fonts.Rounded)
            color: PanelPalette.white(0.45)
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "troubleHint"
            visible: root.isDenied
            x: 28
            width: parent.width - 56
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Vos conversations sont dans un fichier que votre compte ne peut pas lire.")
            font: Fonts.system(11)
            color: PanelPalette.white(0.3)
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "troubleReason"
            visible: root.isDenied
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 220)
            horizontalAlignment: Text.AlignHCenter
            text: root.settingsReason
            font: Fonts.system(11, Font.Medium)
            color: PanelPalette.white(0.45)
            wrapMode: Text.Wrap
        }
    }
}
