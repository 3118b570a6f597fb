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
    // Back to the usual hint: the bar is leaving the screen.
    function cancelHint() { hint.reset() }
    Component.onDestruction: cancelHint()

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

    // One of the bar's hints: the first of its two texts that fits, which may shrink to 80 % before
    // it is cut; it fades in and out as it becomes the one to show.
    component HintText: Text {
        id: hintText
        // Whether this is the hint to show.
        required property bool isShown
        required property string longText
        required property string shortText

        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        visible: opacity > 0.01
        opacity: fade.value
        text: longMetrics.advanceWidth <= width ? longText : shortText
        font: Fonts.system(11)
        fontSizeMode: Text.HorizontalFit
        // The system font is sized in pixels, so its floor is too.
        minimumPixelSize: Math.ceil(font.pixelSize * 0.8)
        elide: Text.ElideRight

        TextMetrics { id: longMetrics; font: hintText.font; text: hintText.longText }
        MotionValue { id: fade; target: hintText.isShown ? 1 : 0; curve: Motion.content }
    }

    // The usual hint, or the warning while a card must go first; a flip cross-fades the two.
    Item {
        id: hintArea
        anchors.left: gridGlyph.right
        anchors.leftMargin: 8
        anchors.right: buttons.left
        anchors.rightMargin: 8
        height: parent.height
        clip: true

        HintText {
            objectName: "arrangeHintText"
            isShown: !root.needsRoom
            longText: qsTr("Glissez pour ranger, « − » pour retirer.")
            shortText: qsTr("Glissez pour ranger.")
            color: PanelPalette.secondaryText
        }
        HintText {
            objectName: "arrangeWarningText"
            isShown: root.needsRoom
            longText: qsTr("Retirez d'abord une carte avec « − ».")
            shortText: qsTr("Retirez d'abord une carte.")
            color: PanelPalette.primaryText
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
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
