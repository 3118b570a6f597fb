import QtQuick
import Zarn.Countdown
import Zarn.Month
import Zarn.Panel
import Zarn.Ui

// The countdown's page: the name, the hour stepped by buttons, how far the target is and a button
// that clears the date, beside a month grid to pick the day in (any day of the shown month, past
// ones too). The grid opens on the target's month, else on the current one; moving months slides
// the new month in from the side of the move. The name field keeps the panel open while focused.
Item {
    id: root

    required property CountdownModule module
    readonly property CountdownStore store: module.store
    // Any moment inside the month the grid shows.
    property date shown: module.openingMonth()
    // +1 or −1: the side the next month comes in from.
    property int direction: 1
    readonly property bool isNaming: nameInput.activeFocus

    implicitWidth: 480
    implicitHeight: 250

    onIsNamingChanged: module.setEditing(isNaming)
    Component.onDestruction: if (isNaming) module.setEditing(false)

    function shiftMonth(step) {
        const moved = module.shiftedMonth(shown, step)
        direction = step > 0 ? 1 : -1
        shown = moved
        slide.restart()
    }

    Column {
        objectName: "controlsColumn"
        width: parent.width - 214 - 14
        spacing: 6

        WidgetSectionTitle { text: qsTr("Nom") }
        Item {
            objectName: "nameField"
            width: parent.width
            height: 28
            MotionValue { id: light; target: root.isNaming ? 1 : 0; curve: Motion.hover }
            ContinuousRect {
                anchors.fill: parent
                radius: 9
                color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
            }
            TextInput {
                id: nameInput
                objectName: "nameInput"
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                verticalAlignment: TextInput.AlignVCenter
                text: root.store.title
                font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
                color: PanelPalette.primaryText
                selectionColor: PanelPalette.surfaceRaised
                selectByMouse: true
                clip: true
                onTextEdited: root.store.title = text
                onAccepted: focus = false
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: nameInput.text.length === 0
                    text: qsTr("Vacances")
                    font: nameInput.font
                    color: PanelPalette.tertiaryText
                }
            }
        }
        WidgetSectionTitle { topPadding: 4; text: qsTr("Heure") }
        Row {
            objectName: "hourControl"
            spacing: 8
            WidgetRoundButton {
                objectName: "earlierButton"
                anchors.verticalCenter: parent.verticalCenter
                symbol: "minus"
                label: qsTr("Une heure plus tôt")
                isEnabled: root.module.canGoEarlier
                onClicked: root.module.earlier()
            }
            FigureText {
                objectName: "hourLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(52, implicitWidth)
                text: root.module.hourLabel(root.module.hour, clock.now)
                value: root.module.hour
                font: Fonts.monospacedDigits(13, Font.DemiBold)
                color: root.store.hasTarget ? PanelPalette.primaryText : PanelPalette.tertiaryText
            }
            WidgetRoundButton {
                objectName: "laterButton"
                anchors.verticalCenter: parent.verticalCenter
                symbol: "plus"
                label: qsTr("Une heure plus tard")
                isEnabled: root.module.canGoLater
                onClicked: root.module.later()
            }
        }
        Text {
            objectName: "summaryLine"
            topPadding: 2
            width: parent.width
            text: {
                root.store.target
                return root.module.summaryLine(clock.now)
            }
            font: Fonts.system(11)
            color: PanelPalette.secondaryText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
        }
        ZarnTextButton {
            objectName: "clearButton"
            visible: opacity > 0
            opacity: root.store.hasTarget ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Motion.content.durationMs } }
            width: parent.width
            title: qsTr("Effacer la date")
            symbolName: "xmark"
            onClicked: root.module.clear()
        }
    }

    PanelClock {
        id: clock
        step: PanelClockStep.Minute
        animatesTick: true
        tolerance: 1
        isRevealed: root.PanelScope.isRevealed
    }

    Item {
        objectName: "monthPanel"
        x: parent.width - 214
        width: 214
        height: parent.height
        clip: true

        ContinuousRect {
            anchors.fill: parent
            radius: 14
            color: PanelPalette.surface
        }
        Item {
            objectName: "monthHeader"
            x: 8
            y: 8
            width: parent.width - 16
            height: 22
            Text {
                objectName: "monthTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 56
                text: root.module.monthTitle(root.shown)
                font: Fonts.system(12, Font.Bold, Fonts.Rounded)
                color: PanelPalette.primaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                WidgetRoundButton {
                    objectName: "previousMonth"
                    symbol: "chevron.left"
                    label: qsTr("Mois précédent")
                    onClicked: root.shiftMonth(-1)
                }
                WidgetRoundButton {
                    objectName: "nextMonth"
                    symbol: "chevron.right"
                    label: qsTr("Mois suivant")
                    onClicked: root.shiftMonth(1)
                }
            }
        }
        MonthGridView {
            id: grid
            objectName: "pickerGrid"
            // Slides in from the side of the move while it fades in.
            x: 8 + slide.offset
            y: 8 + 22 + 4
            width: parent.width - 16
            height: parent.height - y - 8
            opacity: slide.fade
            grid: root.module.grid(root.shown, clock.now)
            eventDays: []
            selectedKey: root.module.selectedKey > 0 ? root.module.selectedKey : undefined
            fontSize: 10.5
            showsWeekdays: true
            pickAction: day => root.module.pickDay(day)
        }
        QtObject {
            id: slide
            property real progress: 1
            readonly property real offset: Motion.usesTranslation ? root.direction * 14 * (1 - progress) : 0
            readonly property real fade: progress
            function restart() { shift.restart() }
        }
        NumberAnimation {
            id: shift
            target: slide
            property: "progress"
            from: 0
            to: 1
            duration: Motion.content.durationMs
            easing.type: Easing.OutCubic
        }
    }
}
