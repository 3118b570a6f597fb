import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Lamp
import Zarn.Services

// The lamp's page: the lamp button on the left; on the right its switch, a word on what it does
// and, unless it is off, the status row with its remedy. While the page shows in a revealed panel,
// the lamp is refreshed every 0.9 s.
Item {
    id: root

    implicitWidth: 500
    implicitHeight: 168

    required property SignalsModule module
    readonly property SignalLamp lamp: module.lamp

    PageActivity {
        revealed: root.PanelScope.isRevealed
        onStart: root.lamp.startPagePoll()
        onStop: root.lamp.stopPagePoll()
    }

    Row {
        anchors.fill: parent
        spacing: 22

        LampColumn {
            width: 150
            height: parent.height
            module: root.module
        }
        Column {
            width: parent.width - 150 - parent.spacing
            spacing: 10

            MasterRow {
                width: parent.width
                module: root.module
            }
            Text {
                width: parent.width
                text: qsTr("Un éclat du témoin Verr. Maj. à chaque touche frappée. Zarn+ ne lit pas ce que vous tapez : le signal qu'il reçoit ne porte aucun caractère.")
                font: Fonts.system(11.5)
                color: PanelPalette.secondaryText
                wrapMode: Text.Wrap
            }
            Item {
                objectName: "statusBlock"
                width: parent.width
                height: status.item ? status.item.height : 0
                MotionValue { id: statusIn; target: root.lamp.status !== "off" ? 1 : 0; curve: Motion.content }
                opacity: statusIn.value
                visible: opacity > 0.01
                Loader {
                    id: status
                    width: parent.width
                    y: Motion.usesTranslation ? 6 * (1 - statusIn.value) : 0
                    active: root.lamp.status !== "off"
                    sourceComponent: rowComponent
                }
                Component {
                    id: rowComponent
                    StatusRow {
                        width: status.width
                        module: root.module
                        status: root.lamp.status
                    }
                }
            }
        }
    }
}
