import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel

// The bar that replaces the home's top row in arrange mode: a hint, then "Ajouter" (when the owner
// can add), "Tout remettre" (once the layout is customized) and "Terminé".
Item {
    id: root

    required property PanelLayout layout
    // A card slot is free for a new card.
    property bool hasRoom: false
    // Whether the owner handles `add`; false leaves "Ajouter" out.
    property bool canAdd: true
    readonly property bool needsRoom: hint.needsRoom

    signal add()
    signal done()

    implicitHeight: 26
    height: 26

    ArrangeHint { id: hint; objectName: "arrangeHint" }
    Component.onDestruction: hint.reset()

    ContinuousRect {
        anchors.fill: parent
        radius: 9
        color: PanelPalette.surface
    }

    Symbol {
        id: gridGlyph
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "square.grid.2x2"
        size: 11
        color: PanelPalette.secondaryText
    }

    // The first of the two texts that fits; it may shrink to 80 % before it is cut.
    Item {
        id: hintArea
        anchors.left: gridGlyph.right
        anchors.leftMargin: 8
        anchors.right: buttons.left
        anchors.rightMargin: 8
        height: parent.height
        clip: true

        readonly property string longText: root.needsRoom ? qsTr("Retirez d'abord une carte avec « − ».")
                                                          : qsTr("Glissez pour ranger, « − » pour retirer.")
        readonly property string shortText: root.needsRoom ? qsTr("Retirez d'abord une carte.") : qsTr("Glissez pour ranger.")

        MotionValue { id: hintFade; target: 1; curve: Motion.content }
        Connections {
            target: root
            function onNeedsRoomChanged() { hintFade.target = 0; hintFade.snap(); hintFade.target = 1 }
        }
        TextMetrics { id: longMetrics; font: Fonts.system(11); text: hintArea.longText }
        Text {
            objectName: "arrangeHintText"
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            opacity: hintFade.value
            text: longMetrics.advanceWidth <= hintArea.width * 1.0 ? hintArea.longText : hintArea.shortText
            font: Fonts.system(11)
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            elide: Text.ElideRight
            color: root.needsRoom ? PanelPalette.primaryText : PanelPalette.secondaryText
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 3
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        CompactButton {
            objectName: "addButton"
            visible: root.canAdd
            title: qsTr("Ajouter")
            symbol: "plus"
            isMuted: !root.hasRoom
            onClicked: root.hasRoom ? root.add() : hint.showNeedsRoom()
        }
        CompactButton {
            objectName: "resetButton"
            visible: opacity > 0.01
            opacity: resetIn.value
            enabled: root.layout.isCustomized
            title: qsTr("Tout remettre")
            symbol: "arrow.uturn.backward"
            onClicked: root.layout.resetToDefault()
            MotionValue { id: resetIn; target: root.layout.isCustomized ? 1 : 0; curve: Motion.content }
        }
        CompactButton {
            objectName: "doneButton"
            title: qsTr("Terminé")
            symbol: "checkmark"
            isStrong: true
            onClicked: root.done()
        }
    }
}
