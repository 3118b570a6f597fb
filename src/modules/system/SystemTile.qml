import QtQuick
import Zarn.Ui
import Zarn.System

// A switch (its state lit) or a one-shot command: symbol and title on a tile 44 high. A disabled
// tile shows at 40 %; when it knows why (the service it needs is missing), it says so under the
// pointer and a press announces it, otherwise it takes no press.
Pressable {
    id: root

    property string title
    property string symbolName
    property bool isOn: false
    // Why the tile can't be used here; a tile with a reason is disabled.
    property string unavailableReason
    property bool isEnabled: unavailableReason.length === 0
    // A switch whose state shows ("state") or a command ("action").
    property string kind: "state"
    property int index: 0
    signal action()
    // Pressed while disabled for a reason.
    signal unavailable(string reason)

    implicitHeight: 44
    pressedScale: 0.96
    hitShape: surface.shape
    takesPresses: isEnabled || unavailableReason.length > 0
    label: title
    Accessible.description: !isEnabled && unavailableReason.length > 0 ? unavailableReason
                          : kind === "state" ? (isOn ? qsTr("activé") : qsTr("désactivé")) : ""
    onClicked: {
        if (isEnabled)
            action()
        else if (unavailableReason.length > 0)
            unavailable(unavailableReason)
    }

    HoverTip {
        objectName: "unavailableTip"
        text: root.isEnabled ? "" : root.unavailableReason
        hovered: root.hovered
    }

    Staggered { id: entrance; index: root.index }
    opacity: entrance.opacity
    scale: entrance.scale

    TileSurface {
        id: surface
        objectName: "tileSurface"
        width: root.width
        height: root.height
        isOn: root.isOn
        isHovered: root.hovered
        opacity: root.isEnabled ? 1 : 0.4
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Symbol {
                width: 20
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbolName
                size: 14
                color: surface.ink
            }
            Text {
                objectName: "tileTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: surface.width - 24 - 20 - 8
                text: root.title
                font: Fonts.system(11.5, Font.Medium)
                color: surface.ink
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
