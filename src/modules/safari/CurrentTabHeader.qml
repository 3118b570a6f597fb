import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Safari

// The current tab's card at the top of the Safari page: a globe, the tab's title and host, and
// the reading-list glyph beside the copy and send actions. The card itself does nothing on click.
Item {
    id: root

    required property SafariModule module
    // The face's current tab: title, detail, url.
    required property var tab

    implicitHeight: 50

    ContinuousRect {
        anchors.fill: parent
        radius: 12
        color: PanelPalette.surface
    }
    ContinuousRect {
        id: globe
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        radius: 9
        color: PanelPalette.white13
        Symbol {
            anchors.centerIn: parent
            name: "globe"
            size: 14
            color: PanelPalette.secondaryText
        }
    }
    Column {
        anchors.left: globe.right
        anchors.leftMargin: 10
        anchors.right: actions.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "currentTitle"
            width: parent.width
            text: root.tab.title
            font: Fonts.system(13, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.primaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "currentDetail"
            width: parent.width
            text: root.tab.detail
            font: Fonts.system(11)
            color: PanelPalette.tertiaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        RowGlyph {
            objectName: "readingListGlyph"
            symbol: "eyeglasses"
            help: qsTr("Ajouter à la liste de lecture")
            onClicked: root.module.addCurrentToReadingList()
        }
        ShareActions {
            objectName: "currentShare"
            shareText: root.tab.url
        }
    }
}
