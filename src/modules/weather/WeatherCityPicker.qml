import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Weather

// The page's face for choosing the place: a search field, "Annuler" once a place is chosen, then
// what the search has come to (a hint, "Recherche…", a failure, no match, or the places found) and
// a footnote on privacy and the data's source. Typing searches after a short pause; Return
// chooses the first place found. While its field has the focus the panel keeps the keyboard.
Item {
    id: root

    required property WeatherModule module
    readonly property var picker: module.picker
    readonly property bool isFocused: input.activeFocus

    onIsFocusedChanged: module.setEditing(isFocused)
    // Going away with the focus would leave the panel holding the keyboard for nobody.
    Component.onDestruction: if (isFocused) module.setEditing(false)

    Column {
        x: 4
        width: root.width - 8
        height: root.height
        spacing: 8

        Row {
            id: topRow
            width: parent.width
            spacing: 8

            Item {
                id: field
                objectName: "searchField"
                width: topRow.width - (cancel.visible ? cancel.width + 8 : 0)
                height: 30

                MotionValue { id: focusLight; target: root.isFocused ? 1 : 0; curve: Motion.hover }

                Rectangle {
                    anchors.fill: parent
                    radius: 9
                    color: PanelPalette.white(0.05 + 0.005 * focusLight.value)
                    border.width: 1
                    border.color: PanelPalette.white(0.14 * focusLight.value)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: input.forceActiveFocus()
                }
                Row {
                    x: 10
                    width: parent.width - 20
                    height: parent.height
                    spacing: 7
                    Symbol {
                        id: loupe
                        anchors.verticalCenter: parent.verticalCenter
                        name: "magnifyingglass"
                        size: 11
                        color: input.text.length > 0 ? PanelPalette.primaryText : PanelPalette.tertiaryText
                    }
                    Item {
                        width: parent.width - loupe.width - 7
                        height: parent.height
                        Text {
                            anchors.fill: parent
                            verticalAlignment: Text.AlignVCenter
                            visible: input.text.length === 0
                            text: qsTr("Chercher une ville…")
                            font: input.font
                            color: PanelPalette.tertiaryText
                            elide: Text.ElideRight
                        }
                        TextInput {
                            id: input
                            objectName: "searchInput"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            clip: true
                            selectByMouse: true
                            font: Fonts.system(13)
                            color: PanelPalette.primaryText
                            selectionColor: PanelPalette.outline
                            onTextEdited: root.module.searchPlaces(text)
                            onAccepted: root.module.chooseFirst()
                        }
                    }
                }
            }
            WidgetActionButton {
                id: cancel
                objectName: "cancelButton"
                visible: root.picker.hasPlace
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("Annuler")
                symbol: "xmark"
                onClicked: root.module.closePicker()
            }
        }

        Item {
            objectName: "resultArea"
            width: parent.width
            height: parent.height - topRow.height - footnote.height - 16

            WeatherPickerNote {
                objectName: "pickerNote"
                width: parent.width
                visible: root.picker.noteText.length > 0
                symbol: root.picker.noteSymbol
                text: root.picker.noteText
            }
            FadingBottom {
                anchors.fill: parent
                visible: root.picker.results.length > 0
                fadeHeight: 16
                Flickable {
                    objectName: "resultList"
                    width: parent.width
                    height: parent.height
                    contentHeight: rows.implicitHeight
                    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                    clip: true
                    Column {
                        id: rows
                        width: parent.width
                        spacing: 1
                        Repeater {
                            model: root.picker.results
                            WeatherPlaceRow {
                                objectName: "placeRow"
                                required property var modelData
                                required property int index
                                width: rows.width
                                place: modelData
                                onClicked: root.module.choose(index)
                            }
                        }
                    }
                }
            }
        }

        Text {
            id: footnote
            objectName: "footnote"
            width: parent.width
            text: qsTr("Aucune localisation : Zarn+ ne connaît que la ville que vous tapez. Données Open-Meteo.")
            font: Fonts.system(10)
            color: PanelPalette.tertiaryText
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 8
            elide: Text.ElideRight
        }
    }
}
