import QtQuick
import Zarn.Ui
import Zarn.Dictionary

// The dictionary page: one field that answers while the user types, and under it the answer, "Rien
// dans le dictionnaire" for a query without one, or the examples while the field is blank. The
// field takes the keyboard when the page appears, and the panel stays open while it keeps it.
Item {
    id: root

    required property DictionaryModule module
    readonly property var examples: ["48 × 12", "15 % × 240", qsTr("sérendipité")]
    readonly property alias lookup: lookup

    implicitWidth: 360
    implicitHeight: 168

    // The query stays in the field when the view goes while the panel is hidden and comes back with
    // it, answered again.
    function keptState() { return { query: input.text } }
    function restoreState(state) { input.text = state.query }

    // Puts an example into the field and gives the field the keyboard.
    function pick(text) {
        input.text = text
        input.forceActiveFocus()
    }

    DictionaryLookup {
        id: lookup
        module: root.module
        // The field shows a query set from elsewhere too.
        onQueryChanged: if (input.text !== query) input.text = query
    }

    Component.onCompleted: input.forceActiveFocus()
    // Leaving the page with the field focused lets go of the panel too.
    readonly property bool isFocused: input.activeFocus
    onIsFocusedChanged: module.setEditing(isFocused)
    Component.onDestruction: if (isFocused) module.setEditing(false)

    MotionValue { id: focusLook; target: input.activeFocus ? 1 : 0; curve: Motion.hover }
    MotionValue { id: clearLook; target: lookup.query.length > 0 ? 1 : 0; curve: Motion.hover }

    Item {
        id: field
        objectName: "queryField"
        width: parent.width
        height: Math.max(input.implicitHeight, glass.height) + 20

        ContinuousRect {
            anchors.fill: parent
            radius: 12
            color: PanelPalette.surface
            borderWidth: 1
            borderColor: PanelPalette.white(0.07 + 0.07 * focusLook.value)
        }
        Symbol {
            id: glass
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "magnifyingglass"
            size: 13
            color: PanelPalette.tertiaryText
        }
        TextInput {
            id: input
            objectName: "queryInput"
            anchors.left: glass.right
            anchors.leftMargin: 8
            anchors.right: clear.visible ? clear.left : parent.right
            anchors.rightMargin: clear.visible ? 8 : 12
            anchors.verticalCenter: parent.verticalCenter
            onTextChanged: lookup.query = text
            font: Fonts.system(14)
            color: PanelPalette.primaryText
            selectionColor: PanelPalette.surfaceRaised
            selectByMouse: true
            clip: true
            Text {
                objectName: "placeholder"
                visible: input.text.length === 0
                width: parent.width
                text: qsTr("Un mot, un calcul, une conversion…")
                font: input.font
                color: PanelPalette.tertiaryText
                elide: Text.ElideRight
            }
        }
        Pressable {
            id: clear
            objectName: "clearButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            visible: clearLook.value > 0
            opacity: clearLook.value
            label: qsTr("Effacer")
            onClicked: input.text = ""
            Symbol {
                anchors.centerIn: parent
                name: "xmark.circle.fill"
                size: 12
                color: PanelPalette.tertiaryText
            }
        }
    }

    Item {
        id: area
        objectName: "answerArea"
        anchors.top: field.bottom
        anchors.topMargin: 10
        anchors.bottom: parent.bottom
        width: parent.width

        MotionValue { id: answerLook; target: lookup.face === "answer" ? 1 : 0; curve: Motion.content }
        MotionValue { id: noAnswerLook; target: lookup.face === "noAnswer" || lookup.face === "unreachable" ? 1 : 0; curve: Motion.content }
        MotionValue { id: examplesLook; target: lookup.face === "examples" ? 1 : 0; curve: Motion.content }

        AnswerBlock {
            id: block
            objectName: "answerBlock"
            width: parent.width
            height: implicitHeight
            availableHeight: area.height
            module: root.module
            opacity: answerLook.value
            scale: 0.98 + 0.02 * answerLook.value
            visible: opacity > 0
            // The answer on show stays while the block fades out.
            Connections {
                target: lookup
                function onAnswerChanged() {
                    if (!lookup.hasAnswer)
                        return
                    block.kind = lookup.answerKind
                    block.title = lookup.answerTitle
                    block.body = lookup.answerBody
                }
            }
        }

        Column {
            objectName: "noAnswerView"
            anchors.centerIn: parent
            spacing: 10
            opacity: noAnswerLook.value
            visible: opacity > 0
            Symbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "questionmark"
                size: 30
                color: PanelPalette.tertiaryText
            }
            Text {
                objectName: "noAnswerText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Rien dans le dictionnaire")
                visible: lookup.face !== "unreachable"
                font: Fonts.system(13.5, Font.Medium, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
            // A server stopped, silent or answering garbage: not a word without a definition.
            Text {
                objectName: "unreachableText"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: lookup.face === "unreachable"
                text: qsTr("Le serveur de dictionnaire ne répond pas")
                font: Fonts.system(13.5, Font.Medium, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
        }

        Column {
            objectName: "examplesView"
            width: parent.width
            topPadding: 6
            spacing: 10
            opacity: examplesLook.value
            visible: opacity > 0
            Text {
                objectName: "examplesCaption"
                leftPadding: 4
                rightPadding: 4
                text: qsTr("Essayez")
                font: Fonts.system(10, Font.DemiBold)
                color: PanelPalette.tertiaryText
            }
            Row {
                spacing: 6
                Repeater {
                    model: root.examples
                    delegate: ExampleChip {
                        required property string modelData
                        objectName: "exampleChip"
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        onPicked: text => root.pick(text)
                    }
                }
            }
        }
    }
}
