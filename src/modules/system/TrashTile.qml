import QtQuick
import Zarn.Ui
import Zarn.System

// The trash: its size, and emptying in two presses. The first lights the tile with "Confirmer" for
// 3 s; a second press within them empties. For 2 s after, the tile shows a check mark and
// "Corbeille vidée".
Pressable {
    id: root

    property var trashSize
    property bool justEmptied: false
    property int index: 0
    signal action()

    readonly property bool isArmed: arming.isArmed
    readonly property bool showsSize: !isArmed && !justEmptied && trashSize !== undefined

    implicitHeight: 44
    pressedScale: 0.96
    hitShape: surface.shape
    label: isArmed ? qsTr("Confirmer le vidage de la corbeille") : qsTr("Vider la corbeille")
    Accessible.description: trashSize === undefined ? qsTr("vide")
                                                    : qsTr("%1 dedans").arg(QuickSettings.formatTrashSize(trashSize))
    onClicked: if (arming.press()) action()

    TrashArming { id: arming }
    Staggered { id: entrance; index: root.index }
    opacity: entrance.opacity
    scale: entrance.scale

    TileSurface {
        id: surface
        objectName: "tileSurface"
        width: root.width
        height: root.height
        isOn: root.isArmed || root.justEmptied
        isHovered: root.hovered
        Row {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 8
            Symbol {
                objectName: "trashSymbol"
                width: 20
                anchors.verticalCenter: parent.verticalCenter
                name: root.justEmptied ? "checkmark" : "trash"
                size: 14
                color: surface.ink
            }
            Text {
                objectName: "trashLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 20 - 8 - (size.visible ? size.implicitWidth + 6 : 0)
                text: root.justEmptied ? qsTr("Corbeille vidée") : root.isArmed ? qsTr("Confirmer") : qsTr("Corbeille")
                font: Fonts.system(11.5, Font.Medium)
                color: surface.ink
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: size
                objectName: "trashSize"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.showsSize
                text: root.trashSize === undefined ? "" : QuickSettings.formatTrashSize(root.trashSize)
                font: Fonts.monospacedDigits(10.5, Font.Medium)
                color: PanelPalette.secondaryText
                maximumLineCount: 1
            }
        }
    }
}
