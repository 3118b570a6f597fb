import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Shelf

// The shelf page: every shelved file, newest first, with the count and "Vider"; files dropped
// anywhere on it join the shelf.
Item {
    id: root

    required property ShelfModule module
    readonly property bool isTargeted: drop.isTargeted

    implicitWidth: 360
    implicitHeight: 320

    Column {
        objectName: "shelfEmpty"
        visible: root.module.count === 0
        anchors.fill: parent
        spacing: 10
        Item { width: 1; height: Math.max(0, (parent.height - emptyBody.height) / 2 - 10) }
        Column {
            id: emptyBody
            width: parent.width
            spacing: 10
            Symbol {
                objectName: "emptySymbol"
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.isTargeted ? "arrow.down.to.line" : "tray"
                size: 30
                color: PanelPalette.tertiaryText
            }
            Text {
                objectName: "emptyTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.isTargeted ? qsTr("Lâchez pour déposer") : qsTr("Glissez des fichiers ici")
                font: Fonts.system(13.5, Font.Medium, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
            Text {
                objectName: "emptyText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Ils restent à portée, même après un redémarrage, sans être copiés.\nGlissez-les hors de Zarn+ pour les reprendre.")
                font: Fonts.system(11)
                color: PanelPalette.tertiaryText
            }
        }
    }

    Column {
        visible: root.module.count > 0
        anchors.fill: parent
        spacing: 8
        FadingBottom {
            fadesIntoPanel: true
            width: parent.width
            height: parent.height - footer.height - parent.spacing
            fadeHeight: 16
            ListView {
                id: list
                objectName: "shelfList"
                anchors.fill: parent
                model: root.module.items
                spacing: 4
                clip: true
                boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                delegate: ShelfRow { width: list.width; module: root.module }
            }
        }
        Row {
            id: footer
            width: parent.width
            spacing: 8
            Text {
                objectName: "footerCount"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - clear.width - parent.spacing
                text: root.module.countText
                font: Fonts.system(10.5)
                color: PanelPalette.tertiaryText
            }
            ZarnTextButton {
                id: clear
                objectName: "clearButton"
                width: 110
                title: qsTr("Vider")
                symbolName: "trash"
                onClicked: root.module.clear()
            }
        }
    }

    DashedOutline {
        objectName: "dropOutline"
        visible: root.isTargeted
        anchors.fill: parent
        radius: 12
        lineWidth: 2
        dash: 5
        gap: 4
        strokeColor: PanelPalette.white(0.92 * 0.6)
    }

    ShelfDropArea {
        id: drop
        anchors.fill: parent
        module: root.module
    }
}
