import QtQuick
import Zarn.Ui
import Zarn.Dictionary

// One answer on a rounded surface. A conversion or a calculation shows its result large, the query
// under it and "Copier"; a definition shows the word, the entry in a scroll area that fades at its
// bottom, and "Ouvrir dans Dictionnaire".
Item {
    id: root

    required property DictionaryModule module
    // "definition", "calculation" or "conversion".
    property string kind
    property string title
    property string body
    // The height the block may take; a definition's scroll area gives up what does not fit.
    property real availableHeight: Infinity

    readonly property bool isDefinition: kind === "definition"

    implicitHeight: content.implicitHeight + 28

    ContinuousRect {
        anchors.fill: parent
        radius: 14
        color: PanelPalette.surface
    }

    Column {
        id: content
        x: 14
        y: 14
        width: parent.width - 28

        Column {
            objectName: "resultBlock"
            visible: !root.isDefinition
            width: parent.width
            spacing: 6
            Text {
                id: result
                objectName: "answerTitle"
                width: parent.width
                height: implicitHeight
                text: root.isDefinition ? "" : root.title
                font: Fonts.system(28, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.primaryText
                fontSizeMode: Text.HorizontalFit
                // Down to 60 % of its size to fit.
                minimumPixelSize: 17
                minimumPointSize: 13
                maximumLineCount: 1
                elide: Text.ElideRight
                // A new result pops in.
                transformOrigin: Item.Left
                scale: 0.96 + 0.04 * pop.value
                MotionValue { id: pop; target: 1; curve: Motion.pop }
                onTextChanged: {
                    pop.target = 0
                    pop.snap()
                    pop.target = 1
                }
            }
            Text {
                objectName: "answerQuery"
                width: parent.width
                text: root.isDefinition ? "" : root.body
                font: Fonts.system(12)
                color: PanelPalette.tertiaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Item {
                width: parent.width
                height: copy.implicitHeight + 4
                ActionPill {
                    id: copy
                    objectName: "copyPill"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    title: qsTr("Copier")
                    symbol: "doc.on.doc"
                    onClicked: root.module.copy(root.title)
                }
            }
        }

        Column {
            objectName: "definitionBlock"
            visible: root.isDefinition
            width: parent.width
            spacing: 8
            Text {
                id: word
                objectName: "definitionWord"
                width: parent.width
                text: root.isDefinition ? root.title : ""
                font: Fonts.system(15, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.primaryText
                elide: Text.ElideRight
            }
            FadingBottom {
                width: parent.width
                height: Math.max(0, Math.min(entry.implicitHeight, 230,
                                             root.availableHeight - 28 - word.height - open.height - 2 * parent.spacing))
                fadeHeight: 16
                Flickable {
                    id: scroller
                    objectName: "definitionScroll"
                    anchors.fill: parent
                    clip: true
                    contentWidth: width
                    contentHeight: entry.implicitHeight
                    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                    TextEdit {
                        id: entry
                        objectName: "definitionText"
                        width: scroller.width
                        text: root.isDefinition ? root.body : ""
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font: Fonts.system(12.5)
                        color: PanelPalette.secondaryText
                        selectionColor: PanelPalette.surfaceRaised
                        selectedTextColor: PanelPalette.primaryText
                    }
                    LineSpacing {
                        document: entry.textDocument
                        spacing: 2
                    }
                }
            }
            Item {
                width: parent.width
                height: open.implicitHeight
                ActionPill {
                    id: open
                    objectName: "openPill"
                    anchors.right: parent.right
                    title: qsTr("Ouvrir dans Dictionnaire")
                    symbol: "arrow.up.forward"
                    onClicked: root.module.openInDictionary(root.title)
                }
            }
        }
    }
}
