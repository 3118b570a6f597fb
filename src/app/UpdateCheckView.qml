import QtQuick
import QtQuick.Window
import Zarn.Ui

// The outcome of an update check the user asked for: one line of outcome, one of detail, and the
// download page's button when an update waits there. "OK" and Escape close the window.
Window {
    id: root

    property string headline
    property string detail
    property bool offersDownload: false
    // The check runs: the window shows it, without buttons but "OK".
    property bool busy: false

    signal downloadRequested()

    width: 380
    height: 150
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    title: "Zarn+"
    color: PanelPalette.solidGrey12

    Item {
        anchors.fill: parent
        anchors.margins: 20
        focus: true
        Keys.onEscapePressed: root.hide()
        Keys.onReturnPressed: root.offersDownload ? root.downloadRequested() : root.hide()

        Column {
            width: parent.width
            spacing: 6
            Text {
                objectName: "updateHeadline"
                width: parent.width
                text: root.headline
                color: PanelPalette.primaryText
                font: Fonts.system(15, Font.DemiBold)
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "updateDetail"
                width: parent.width
                visible: text.length > 0
                text: root.detail
                color: PanelPalette.secondaryText
                font: Fonts.system(12)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 8
            ZarnTextButton {
                objectName: "updateDownload"
                visible: root.offersDownload && !root.busy
                title: qsTr("Ouvrir la page de téléchargement")
                symbolName: "arrow.down.circle"
                onClicked: root.downloadRequested()
            }
            ZarnTextButton {
                objectName: "updateClose"
                title: qsTr("OK")
                onClicked: root.hide()
            }
        }
    }
}
