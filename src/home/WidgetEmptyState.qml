import QtQuick
import Zarn.Home
import Zarn.Ui

// The centred message of a widget page with nothing to show: a glyph, a title, an explanation and
// optional action buttons, in the middle of all the space it is given.
Item {
    id: root

    property string title
    property string message
    // Shown above the title, usually a WidgetEmptyGlyph.
    property Component leading: null
    // Shown below the message: WidgetActionButtons, or nothing.
    property Component actions: null

    implicitWidth: 240
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: root.leading
            active: root.leading !== null
            visible: active
        }
        Text {
            objectName: "emptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.title
            font: Fonts.system(13.5, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.primaryText
        }
        Text {
            objectName: "emptyMessage"
            x: 36
            width: parent.width - 72
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.message
            font: Fonts.system(11)
            color: PanelPalette.tertiaryText
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: actionsLoader.active
            width: actionsLoader.width
            height: actionsLoader.height + 2
            Loader {
                id: actionsLoader
                y: 2
                sourceComponent: root.actions
                active: root.actions !== null
            }
        }
    }
}
