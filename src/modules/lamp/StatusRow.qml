import QtQuick
import Zarn.Ui
import Zarn.Lamp

// What stands between the user and a working lamp, with its remedy when one can help: a button
// that acts on the lamp's status at the moment of the click.
Item {
    id: root

    required property SignalsModule module
    required property string status
    readonly property var row: module.statusRow(status)
    readonly property bool hasRemedy: row.remedy !== undefined && row.remedy !== ""

    objectName: "statusRow"
    implicitHeight: Math.max(content.implicitHeight, 24) + (hasRemedy ? 14 : 0)
    height: implicitHeight

    Pressable {
        id: button
        anchors.fill: parent
        implicitWidth: 0
        implicitHeight: 0
        takesPresses: root.hasRemedy
        pressedScale: root.hasRemedy ? 0.97 : 1
        hitShape: plate
        label: root.row.message
        onClicked: root.module.lamp.resolve()

        ContinuousRect {
            id: plate
            anchors.fill: parent
            radius: 9
            visible: root.hasRemedy
            color: button.hovered ? PanelPalette.surfaceRaised : PanelPalette.surface
        }
        Row {
            id: content
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: root.row.symbol
                size: 10
                color: root.row.warm ? Qt.rgba(0.96, 0.94, 0.90, 1) : PanelPalette.primaryText
            }
            Text {
                objectName: "statusMessage"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 10 - (remedy.visible ? remedy.width + parent.spacing : 0) - parent.spacing
                text: root.row.message
                font: Fonts.system(11, Font.Medium)
                maximumLineCount: 3
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: root.hasRemedy ? PanelPalette.secondaryText : PanelPalette.tertiaryText
            }
            Item {
                id: remedy
                objectName: "remedy"
                visible: root.hasRemedy
                anchors.verticalCenter: parent.verticalCenter
                width: remedyText.implicitWidth + 24
                height: 24
                ContinuousRect {
                    anchors.fill: parent
                    capsule: true
                    color: PanelPalette.primaryText
                }
                Text {
                    id: remedyText
                    anchors.centerIn: parent
                    text: root.hasRemedy ? root.row.remedy : ""
                    font: Fonts.system(11, Font.DemiBold, Fonts.Rounded)
                    color: PanelPalette.ink
                }
            }
        }
    }
}
