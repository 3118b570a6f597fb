import QtQuick
import Zarn.Ui

// One permission: a badge with its state, its title and detail ("Accordé." once granted), the line
// that helps with it, and "Autoriser" or "Ouvrir" while it is pending and this desktop can grant it.
Item {
    id: root
    objectName: "permissionRow"

    property string itemId
    property string itemTitle
    property string itemDetail
    property string itemSymbol
    property bool itemPrompts: false
    property bool itemGranted: false
    property string itemHint
    // Why this desktop cannot grant it; empty when it can.
    property string unavailableReason
    readonly property bool hasButton: !itemGranted && unavailableReason.length === 0

    signal action()

    implicitHeight: Math.max(28, texts.implicitHeight) + 24

    ContinuousRect {
        anchors.fill: parent
        radius: 14
        color: PanelPalette.white(0.055)
    }

    MotionValue { id: grant; target: root.itemGranted ? 1 : 0; curve: Motion.toggle }

    ContinuousRect {
        objectName: "rowBadge"
        x: 12
        y: 12
        width: 28
        height: 28
        capsule: true
        color: PanelPalette.blend(PanelPalette.white(0.1), PanelPalette.white(0.92), grant.value)
        Symbol {
            anchors.centerIn: parent
            name: root.itemGranted ? "checkmark" : root.itemSymbol
            size: 12
            color: root.itemGranted ? PanelPalette.grey(0.08) : PanelPalette.white(0.45)
        }
    }

    Column {
        id: texts
        x: 52
        y: 12
        width: parent.width - x - 12 - (root.hasButton ? button.width + 12 : 0)
        spacing: 3
        Text {
            width: parent.width
            text: root.itemTitle
            font: Fonts.system(12.5, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.white(0.92)
            wrapMode: Text.WordWrap
        }
        Text {
            objectName: "rowDetail"
            width: parent.width
            text: root.itemGranted ? qsTr("Accordé.") : root.itemDetail
            font: Fonts.system(11)
            color: PanelPalette.white(0.3)
            wrapMode: Text.WordWrap
        }
        Text {
            objectName: "rowHint"
            visible: !root.itemGranted && text.length > 0
            width: parent.width
            topPadding: 2
            text: root.itemHint
            font: Fonts.system(10.5)
            color: PanelPalette.white(0.45)
            wrapMode: Text.WordWrap
        }
    }

    ZarnTextButton {
        id: button
        objectName: "rowButton"
        visible: root.hasButton
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        width: 118
        title: root.itemPrompts ? qsTr("Autoriser") : qsTr("Ouvrir")
        symbolName: root.itemPrompts ? "checkmark" : "arrow.up.right"
        onClicked: root.action()
    }
}
