import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Shortcuts

// One shortcut: the module's symbol, the name, the favourite star and the run control (play glyph,
// a spinner while it runs, a check mark for a moment after it succeeded). A double click opens it in
// Shortcuts; a single click elsewhere does nothing.
Item {
    id: root

    required property ShortcutsModule module
    required property string shortcutID
    required property string name
    required property bool isFavorite
    required property string runState

    readonly property bool isHovered: area.containsMouse || star.hovered || play.hovered

    implicitHeight: 34

    MotionValue { id: light; target: root.isHovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: fill
        objectName: "rowFill"
        anchors.fill: parent
        radius: 9
        color: Qt.rgba(1, 1, 1, 0.055 * light.value)
    }
    MouseArea {
        id: area
        objectName: "rowArea"
        anchors.fill: parent
        hoverEnabled: true
        HoverRelease { area: area }
        containmentMask: fill
        onDoubleClicked: root.module.openShortcut(root.shortcutID)
        HoverTip {
            text: qsTr("Double-clic : ouvrir dans Raccourcis")
            hovered: area.containsMouse && !star.hovered && !play.hovered
            delay: 1000
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 9
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            name: "square.2.layers.3d"
            size: 11
            color: PanelPalette.tertiaryText
        }
        Text {
            objectName: "rowName"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20 - 22 - 22 - 3 * parent.spacing
            text: root.name
            font: Fonts.system(12, Font.Medium)
            color: PanelPalette.primaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        RowGlyph {
            id: star
            objectName: "rowStar"
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.isFavorite ? "star.fill" : "star"
            help: root.isFavorite ? qsTr("Retirer des favoris") : qsTr("Ajouter aux favoris")
            opacity: root.isFavorite || root.isHovered ? 1 : 0.5
            onClicked: root.module.toggleFavorite(root.shortcutID)
        }
        Item {
            objectName: "runControl"
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            Spinner {
                objectName: "runSpinner"
                anchors.centerIn: parent
                visible: root.runState === "running"
                running: visible
                width: 14
                height: 14
            }
            Symbol {
                objectName: "runDone"
                anchors.centerIn: parent
                visible: root.runState === "done"
                name: "checkmark"
                size: 10
                color: PanelPalette.primaryText
            }
            RowGlyph {
                id: play
                objectName: "runGlyph"
                anchors.centerIn: parent
                visible: root.runState === "idle"
                symbol: "play.fill"
                help: qsTr("Lancer")
                onClicked: root.module.run(root.shortcutID)
            }
        }
    }
}
