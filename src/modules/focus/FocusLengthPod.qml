import QtQuick
import Zarn.Ui

// One setting of the lengths row: its title above, minus, the value and plus below; outlined when
// it is the current phase.
Item {
    id: root

    property string title
    property string value
    property bool isCurrent: false
    property bool canDecrease: true
    property bool canIncrease: true
    signal decrease()
    signal increase()

    Accessible.role: Accessible.SpinBox
    Accessible.name: title
    Accessible.description: value
    Accessible.onIncreaseAction: if (canIncrease) increase()
    Accessible.onDecreaseAction: if (canDecrease) decrease()

    MotionValue { id: outline; target: root.isCurrent ? 0.32 : 0; curve: Motion.content }

    ContinuousRect {
        anchors.fill: parent
        radius: 10
        color: PanelPalette.white(0.055)
        borderWidth: 1
        borderColor: Qt.rgba(0.96, 0.94, 0.90, outline.value)
    }
    Column {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        spacing: 1
        Text {
            leftPadding: 4
            width: parent.width
            text: root.title
            font: Fonts.system(10, Font.Normal)
            color: PanelPalette.white(0.30)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            elide: Text.ElideRight
        }
        Row {
            width: parent.width
            FocusPodButton {
                objectName: "podDown"
                symbol: "minus"
                isEnabled: root.canDecrease
                onClicked: root.decrease()
            }
            Text {
                objectName: "podValue"
                width: parent.width - 40
                horizontalAlignment: Text.AlignHCenter
                anchors.verticalCenter: parent.verticalCenter
                text: root.value
                font: Fonts.monospacedDigits(12, Font.DemiBold)
                color: PanelPalette.white(0.92)
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
            }
            FocusPodButton {
                objectName: "podUp"
                symbol: "plus"
                isEnabled: root.canIncrease
                onClicked: root.increase()
            }
        }
    }
}
