import QtQuick
import Zarn.Standins
import Zarn.Ui

// The to-do page until the to-do views exist: every list with its open tasks, read only, and a word
// that editing is not available yet.
Flickable {
    id: root

    required property TodoModule module

    implicitWidth: 480
    implicitHeight: 320
    contentHeight: column.implicitHeight + 24
    clip: true

    Column {
        id: column
        x: 16
        y: 12
        width: root.width - 32
        spacing: 10

        Text {
            objectName: "unavailableNotice"
            width: parent.width
            text: qsTr("La modification des tâches n'est pas encore disponible dans cette version.")
            font: Fonts.system(11)
            color: PanelPalette.secondaryText
            wrapMode: Text.WordWrap
        }

        Repeater {
            model: root.module.lists
            delegate: Column {
                required property var modelData
                width: column.width
                spacing: 3

                WidgetSectionTitle {
                    width: parent.width
                    text: modelData.name
                }
                Repeater {
                    model: modelData.openTasks
                    delegate: Text {
                        required property string modelData
                        width: column.width
                        text: modelData
                        font: Fonts.system(12)
                        color: PanelPalette.primaryText
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
