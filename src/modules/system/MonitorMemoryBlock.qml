import QtQuick
import Zarn.System
import Zarn.Ui

// The memory in use out of the total, its bar, the amount of each category (the cache only when
// there is room) and a footer with the pressure and the swap.
Column {
    id: root

    required property var face
    readonly property color tint: MonitorStyle.memoryColor(face.pressure)
    readonly property var amounts: face.amounts

    spacing: 5

    Item {
        width: parent.width
        height: Math.max(title.implicitHeight, usage.implicitHeight)
        WidgetSectionTitle {
            id: title
            y: usage.baselineOffset - baselineOffset
            text: qsTr("Mémoire")
        }
        MonitorNumber {
            id: usage
            objectName: "memoryUsage"
            anchors.right: parent.right
            text: root.face.memoryUsageText
            value: root.face.memoryValue
            size: 11
            weight: Font.DemiBold
            color: PanelPalette.secondaryText
        }
    }

    MonitorMemoryBar {
        objectName: "pageMemoryBar"
        width: parent.width
        height: 7
        shares: root.face.memoryShares
        pressure: root.face.pressure
    }

    FirstThatFits {
        objectName: "memoryAmounts"
        width: parent.width
        height: 12

        component Amounts: Row {
            property bool showsCache: true
            spacing: 9
            MonitorLegendAmount {
                color: PanelPalette.faded(root.tint, 0.95)
                title: qsTr("Apps")
                amount: root.amounts ? root.amounts.app : undefined
            }
            MonitorLegendAmount {
                color: PanelPalette.faded(root.tint, 0.62)
                title: qsTr("Câblée")
                amount: root.amounts ? root.amounts.wired : undefined
            }
            MonitorLegendAmount {
                color: PanelPalette.faded(root.tint, 0.38)
                title: qsTr("Compressée")
                amount: root.amounts ? root.amounts.compressed : undefined
            }
            MonitorLegendAmount {
                objectName: "cachedAmount"
                visible: parent.showsCache && !!root.amounts
                color: PanelPalette.surfaceRaised
                title: qsTr("En cache")
                amount: root.amounts ? root.amounts.cached : undefined
            }
        }
        Amounts { objectName: "fourAmounts" }
        Amounts { objectName: "threeAmounts"; showsCache: false }
    }

    Row {
        objectName: "memoryFooter"
        spacing: 10
        Row {
            objectName: "pressureItem"
            visible: root.face.pressure >= 0
            spacing: 4
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 5
                height: 5
                radius: 2.5
                color: root.tint
            }
            Text {
                text: root.face.pressureLabel
                font: Fonts.system(10, Font.Medium)
                color: root.face.pressure === 0 ? PanelPalette.secondaryText : root.tint
            }
        }
        Text {
            objectName: "swapText"
            visible: root.face.swapText !== ""
            text: root.face.swapText
            font: Fonts.monospacedDigits(10, Font.Medium)
            color: PanelPalette.tertiaryText
        }
    }
}
