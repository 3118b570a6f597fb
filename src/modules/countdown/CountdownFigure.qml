import QtQuick
import Zarn.Ui

// The countdown in large type: days and hours, hours and minutes, or minutes alone while ahead;
// "Il y a 3 j" once past; a sparkle and "C'est aujourd'hui" on the day.
Item {
    id: root

    // {kind ("numbers", "past", "today"), big, bigUnit, small, smallUnit, text}.
    property var figure: ({})
    readonly property bool hasSmall: figure.small !== undefined

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        objectName: "figureRow"
        spacing: 3
        scale: implicitWidth > root.width && root.width > 0 ? Math.max(0.7, root.width / implicitWidth) : 1
        transformOrigin: Item.BottomLeft
        anchors.bottom: parent.bottom

        FigureText {
            id: big
            objectName: "bigNumber"
            visible: root.figure.kind === "numbers"
            text: visible ? String(root.figure.big) : ""
            value: root.figure.big
            font: Fonts.monospacedDigits(28, Font.Bold)
            color: PanelPalette.primaryText
        }
        Text {
            objectName: "bigUnit"
            visible: root.figure.kind === "numbers"
            anchors.baseline: big.baseline
            text: root.figure.bigUnit || ""
            font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.secondaryText
        }
        Item {
            visible: root.figure.kind === "numbers" && root.hasSmall
            width: 5 + small.implicitWidth
            height: small.implicitHeight
            anchors.baseline: big.baseline
            baselineOffset: small.baselineOffset
            FigureText {
                id: small
                objectName: "smallNumber"
                x: 5
                text: root.hasSmall ? String(root.figure.small) : ""
                value: root.figure.small
                font: Fonts.monospacedDigits(18, Font.Bold)
                color: PanelPalette.primaryText
            }
        }
        Text {
            objectName: "smallUnit"
            visible: root.figure.kind === "numbers" && root.hasSmall
            anchors.baseline: big.baseline
            text: root.figure.smallUnit || ""
            font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.secondaryText
        }
        Text {
            objectName: "pastText"
            visible: root.figure.kind === "past"
            text: visible ? root.figure.text : ""
            font: Fonts.system(18, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.secondaryText
        }
        Symbol {
            objectName: "sparkles"
            visible: root.figure.kind === "today"
            anchors.verticalCenter: todayText.verticalCenter
            name: "sparkles"
            size: 15
            color: Qt.rgba(0.96, 0.94, 0.90, 1)
        }
        Text {
            id: todayText
            objectName: "todayText"
            visible: root.figure.kind === "today"
            text: visible ? root.figure.text : ""
            font: Fonts.system(20, Font.Bold, Fonts.Rounded)
            color: PanelPalette.primaryText
        }
    }
}
