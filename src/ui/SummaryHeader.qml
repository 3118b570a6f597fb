import QtQuick
import QtQuick.Layouts
import Zarn.Ui

// The title row of a card or page, 20 points high: a leading view, an optional title, then a
// trailing view pushed to the far end. The leading and trailing views keep their whole width: in a
// narrow slot the title shrinks, then is cut.
Item {
    id: root

    property string title
    property Component leading: null
    property Component trailing: null

    implicitWidth: row.implicitWidth
    implicitHeight: 20
    height: 20

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 7
        Loader {
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: root.leading
            visible: !!root.leading
        }
        Text {
            objectName: "headerTitle"
            visible: root.title.length > 0
            Layout.alignment: Qt.AlignVCenter
            // The title takes what the leading and trailing views leave, and gives way first.
            Layout.fillWidth: true
            Layout.preferredWidth: implicitWidth
            text: root.title
            font: Fonts.system(11.5, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.secondaryText
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 7
        }
        Item { Layout.fillWidth: true; visible: root.title.length === 0 }
        Loader {
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: root.trailing
            visible: !!root.trailing
        }
    }
}
