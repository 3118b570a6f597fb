import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel

// One hit of the search: the kind's symbol, the title, the kind's label beside the subtitle, and the
// copy and send glyphs when the hit has something to share. A click opens the hit's module. The
// selection's highlight is drawn by the list, under the row.
Pressable {
    id: root

    // The hit (see SearchCenter.results).
    required property var hit
    property bool isSelected: false
    readonly property bool canShare: hit.shareText !== undefined || hit.shareFile !== undefined

    pressedScale: 0.99
    hitShape: plate
    label: hit.title
    implicitHeight: 40

    MotionValue { id: light; target: root.hovered && !root.isSelected ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: plate
        anchors.fill: parent
        radius: 9
        color: PanelPalette.faded(PanelPalette.surface, light.value)
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 9

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            Symbol {
                anchors.centerIn: parent
                name: root.hit.symbolName
                size: 11
                color: PanelPalette.tertiaryText
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20 - parent.spacing - (share.visible ? share.width + parent.spacing : 0)
            spacing: 1
            Text {
                objectName: "hitTitle"
                width: parent.width
                text: root.hit.title
                font: Fonts.system(12, Font.Medium)
                color: PanelPalette.primaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Row {
                width: parent.width
                spacing: 5
                Text {
                    id: kind
                    objectName: "hitLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.hit.label
                    font: Fonts.system(9.5, Font.DemiBold)
                    color: PanelPalette.tertiaryText
                }
                Text {
                    objectName: "hitSubtitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - kind.width - parent.spacing
                    text: root.hit.subtitle
                    font: Fonts.system(10)
                    color: PanelPalette.tertiaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
        ShareActions {
            id: share
            anchors.verticalCenter: parent.verticalCenter
            visible: root.canShare && ShareEnvironment.isAvailable
            shareText: root.hit.shareText !== undefined ? root.hit.shareText : ""
            shareFile: root.hit.shareFile !== undefined ? root.hit.shareFile : ""
        }
    }
}
