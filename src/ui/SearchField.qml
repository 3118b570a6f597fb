import QtQuick
import Zarn.Ui

// A search field: a magnifying glass and a one-line text input on a rounded surface. The owner reacts
// to changes of `text`; there is no clear button and no submit.
Item {
    id: root

    property alias text: input.text
    property string placeholder
    // The text input, for owners that focus it or follow its focus.
    readonly property alias input: input

    implicitWidth: 200
    implicitHeight: Math.max(glass.implicitHeight, input.implicitHeight) + 14

    ContinuousRect {
        anchors.fill: parent
        radius: 9
        color: PanelPalette.surface
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 7
        Symbol {
            id: glass
            anchors.verticalCenter: parent.verticalCenter
            name: "magnifyingglass"
            size: 11
            color: PanelPalette.tertiaryText
        }
        TextInput {
            id: input
            objectName: "searchInput"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - glass.width - parent.spacing
            font: Fonts.system(12)
            color: PanelPalette.primaryText
            selectionColor: PanelPalette.surfaceRaised
            selectByMouse: true
            clip: true
            Text {
                objectName: "placeholder"
                visible: input.text.length === 0
                text: root.placeholder
                font: input.font
                color: PanelPalette.tertiaryText
                elide: Text.ElideRight
                width: parent.width
            }
        }
    }
}
