import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Registry

// The gallery's panel: "Choisir une carte" with the slot's size and a close button, then the
// modules that may go into the slot, the slot's own module first. The rows come in one after
// another when the panel appears; a long list scrolls with a faded lower edge.
Item {
    id: root

    // The slot's size.
    property int size: TileSize.Small
    // [{id, title, subtitle, symbolName, shade, isReturning}]
    property var entries: []

    signal pick(string id)
    signal close()

    ContinuousRect {
        id: shadow
        x: -14
        y: 6 - 14
        width: root.width + 28
        height: root.height + 28
        radius: 28
        feather: 14
        color: Qt.rgba(0, 0, 0, 0.55)
    }
    ContinuousRect {
        id: surface
        anchors.fill: parent
        radius: 14
        color: PanelPalette.solidGrey12
    }

    Item {
        id: header
        width: parent.width
        height: 30
        Text {
            id: title
            objectName: "galleryTitle"
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - tag.width - close.width - 34)
            text: qsTr("Choisir une carte")
            font: Fonts.system(12.5, Font.Bold, Fonts.Rounded)
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            elide: Text.ElideRight
            color: PanelPalette.primaryText
        }
        Item {
            id: tag
            anchors.left: title.right
            anchors.leftMargin: 7
            anchors.verticalCenter: parent.verticalCenter
            width: tagText.implicitWidth + 12
            height: 16
            ContinuousRect {
                anchors.fill: parent
                capsule: true
                borderColor: PanelPalette.outline
                borderWidth: 1
            }
            Text {
                id: tagText
                objectName: "gallerySizeTag"
                anchors.centerIn: parent
                text: root.size === TileSize.Large ? qsTr("Grande place") : qsTr("Petite place")
                font: Fonts.system(9.5, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.secondaryText
            }
        }
        RowGlyph {
            id: close
            objectName: "galleryClose"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            symbol: "xmark"
            help: qsTr("Fermer")
            onClicked: root.close()
        }
    }
    Rectangle {
        id: hairline
        anchors.top: header.bottom
        width: parent.width
        height: 1
        color: PanelPalette.white08
    }

    FadingBottom {
        anchors.top: hairline.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        fadeHeight: list.contentHeight > list.height ? 12 : 0
        clip: true

        Flickable {
            id: list
            objectName: "galleryList"
            anchors.fill: parent
            contentHeight: rows.implicitHeight + 10
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
            interactive: contentHeight > height

            Column {
                id: rows
                x: 5
                y: 5
                width: list.width - 10
                spacing: 1

                Repeater {
                    model: root.entries
                    delegate: Column {
                        id: entryColumn
                        required property var modelData
                        required property int index
                        width: rows.width
                        opacity: entrance.value
                        transform: Translate { y: Motion.usesTranslation ? 6 * (1 - entrance.value) : 0 }

                        DelayedSwitch {
                            id: appeared
                            wanted: true
                            delaysFirst: true
                            delay: HomeMath.galleryRowDelay(entryColumn.index)
                        }
                        MotionValue { id: entrance; target: appeared.value ? 1 : 0; curve: Motion.content }

                        WidgetGalleryRow {
                            objectName: "galleryRow"
                            width: parent.width
                            entry: entryColumn.modelData
                            onClicked: root.pick(entryColumn.modelData.id)
                        }
                        Item {
                            objectName: "gallerySeparator"
                            visible: entryColumn.modelData.isReturning && root.entries.length > 1
                            width: parent.width
                            height: visible ? 7 : 0
                            Rectangle {
                                x: 8
                                y: 3
                                width: parent.width - 16
                                height: 1
                                color: PanelPalette.white08
                            }
                        }
                    }
                }
            }
        }
    }

    ContinuousRect {
        anchors.fill: parent
        radius: 14
        borderColor: PanelPalette.outline
        borderWidth: 1
    }
}
