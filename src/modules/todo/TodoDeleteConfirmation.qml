import QtQuick
import Zarn.Ui
import Zarn.Home

// The card that asks before a list goes: its name, how many tasks it holds, cancel and delete.
Item {
    id: root

    property string name
    property int taskCount: 0

    signal cancel()
    signal confirm()

    width: 280
    height: column.implicitHeight + 28

    Rectangle {
        y: 6
        width: root.width
        height: root.height
        radius: 14
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    ContinuousRect {
        anchors.fill: parent
        radius: 14
        color: PanelPalette.solidGrey12
        borderColor: PanelPalette.outline
        borderWidth: 1
    }
    Column {
        id: column
        x: 18
        y: 14
        width: root.width - 36
        spacing: 7
        Symbol { anchors.horizontalCenter: parent.horizontalCenter; name: "trash"; size: 17; color: PanelPalette.secondaryText }
        Text {
            objectName: "confirmTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Supprimer « %1 » ?").arg(root.name)
            font: Fonts.system(13.5, Font.Bold, Fonts.Rounded)
            color: PanelPalette.primaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            objectName: "confirmMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            // Each translation carries its plural forms; the French source takes the French rule
            // (one for 0 and 1, many above).
            text: root.taskCount > 0 ? qsTr("Elle contient %n tâche(s).", "", root.taskCount).replace("(s)", root.taskCount > 1 ? "s" : "")
                                     : qsTr("Elle est vide.")
            font: Fonts.system(11)
            color: PanelPalette.tertiaryText
            wrapMode: Text.Wrap
        }
        // The buttons, 4 points further down.
        Item {
            width: parent.width
            height: buttons.height + 4
            Row {
                id: buttons
                y: 4
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                WidgetActionButton { objectName: "confirmCancel"; title: qsTr("Annuler"); symbol: "xmark"; onClicked: root.cancel() }
                WidgetActionButton { objectName: "confirmDelete"; title: qsTr("Supprimer"); symbol: "trash"; isStrong: true; onClicked: root.confirm() }
            }
        }
    }
}
