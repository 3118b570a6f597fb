import QtQuick
import Zarn.Ui

// A group's title in capitals, with its count beside it when it has one.
Item {
    id: root

    property string title
    // Empty: no count.
    property string count

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    Accessible.role: Accessible.Heading
    Accessible.name: count.length > 0 ? title + " " + count : title

    Row {
        id: row
        x: 8
        y: 6
        width: root.width - 16
        spacing: 5
        Text {
            objectName: "groupTitle"
            text: root.title.toLocaleUpperCase()
            font: Fonts.tracked(Fonts.system(9.5, Font.DemiBold, Fonts.Rounded), 0.5)
            color: PanelPalette.white(0.3)
            maximumLineCount: 1
            elide: Text.ElideRight
            width: Math.min(implicitWidth, row.width - (countText.visible ? countText.implicitWidth + 5 : 0))
        }
        Text {
            id: countText
            objectName: "groupCount"
            visible: root.count.length > 0
            text: root.count
            font: Fonts.monospacedDigits(9.5, Font.Bold)
            color: PanelPalette.white(0.3 * 0.8)
        }
    }
}
