import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Registry
import Zarn.Clipboard

// The clipboard card: the latest copied text (and the one before on a large slot) with the number
// of entries; a click opens the page. Outside a slot the card takes its small face.
Item {
    id: root

    required property ClipboardModule module
    // The size of the home slot the card is drawn in; none (-1) outside a slot.
    property int tileSize: -1
    readonly property bool isLarge: tileSize === TileSize.Large
    readonly property bool hasEntries: module.count > 0

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function openPage() { ViewEnvironment.openModule("clipboard") }

    component Header: SummaryHeader {
        title: qsTr("Copié")
        leading: Component { AppGlyph { moduleID: "clipboard"; fallback: "doc.on.clipboard"; size: 16 } }
        trailing: root.hasEntries ? countView : null
        Component {
            id: countView
            Text {
                objectName: "cardCount"
                text: qsTr("%lld").replace("%lld", Number(root.module.count).toLocaleString(Qt.locale(), "f", 0))
                font: Fonts.monospacedDigits(10, Font.Bold)
                color: PanelPalette.tertiaryText
            }
        }
    }

    component EmptyHint: StashHint {
        objectName: "emptyHint"
        text: qsTr("Rien de copié")
        symbol: "doc.on.clipboard"
    }

    CardFace {
        shown: root.isLarge
        width: root.width
        sourceComponent: SummaryTile {
            objectName: "largeFace"
            tileHeight: 90
            opens: true
            onOpen: root.openPage()

            Column {
                anchors.fill: parent
                spacing: 6
                Header { width: parent.width }
                Column {
                    visible: root.hasEntries
                    width: parent.width
                    spacing: 2
                    Text {
                        objectName: "firstTitle"
                        textFormat: Text.PlainText // a copy's own text, never read as markup
                        width: parent.width
                        text: root.module.firstTitle
                        font: Fonts.system(11.5)
                        color: PanelPalette.secondaryText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "secondTitle"
                        textFormat: Text.PlainText // a copy's own text, never read as markup
                        visible: root.module.count >= 2
                        width: parent.width
                        text: root.module.secondTitle
                        font: Fonts.system(10.5)
                        color: PanelPalette.tertiaryText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }
                EmptyHint { visible: !root.hasEntries; width: parent.width }
            }
        }
    }

    CardFace {
        shown: !root.isLarge
        width: root.width
        sourceComponent: StashTile {
            objectName: "smallFace"
            opens: true
            onOpen: root.openPage()

            Header { width: parent.width }
            Item {
                width: parent.width
                height: 15
                Text {
                    objectName: "smallTitle"
                    textFormat: Text.PlainText // a copy's own text, never read as markup
                    visible: root.hasEntries
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.module.firstTitle
                    font: Fonts.system(11.5)
                    color: PanelPalette.secondaryText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                EmptyHint { visible: !root.hasEntries; width: parent.width; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
}
