import QtQuick
import Zarn.Ui
import Zarn.Reminders

// One incomplete reminder: a round check button, the title, and a line with the list's colour, its
// name and, when it has one, the due text. A click on the check shows the check at once; the
// reminder is completed a moment later and the row leaves. A second click does nothing.
Item {
    id: root
    objectName: "reminderRow"

    required property RemindersModule module
    required property string reminderID
    required property string title
    required property string listName
    required property color listColor
    required property bool hasListColor
    required property bool hasDue
    required property string dueText

    readonly property bool isHovered: hover.hovered
    property bool isChecked: false

    function check() {
        if (isChecked)
            return
        isChecked = true
        module.check(reminderID)
    }

    implicitHeight: Math.max(40, line.implicitHeight + 12)

    HoverHandler { id: hover }
    MotionValue { id: light; target: root.isHovered ? 1 : 0; curve: Motion.hover }
    MotionValue { id: checked; target: root.isChecked ? 1 : 0; curve: Motion.toggle }

    ContinuousRect {
        objectName: "rowFill"
        anchors.fill: parent
        radius: 9
        color: PanelPalette.faded(PanelPalette.surface, light.value)
    }

    Row {
        id: line
        x: 8
        width: parent.width - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Pressable {
            id: checkButton
            objectName: "checkButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            pressedScale: 0.85
            hitShape: circle
            label: qsTr("Marquer comme fait")
            onClicked: root.check()

            ContinuousRect { id: circle; width: 18; height: 18; capsule: true; color: "transparent" }
            // The outline, inside the circle's edge.
            Rectangle {
                objectName: "checkRing"
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 1.2
                border.color: PanelPalette.blend(PanelPalette.secondaryText, PanelPalette.primaryText, checked.value)
            }
            Rectangle {
                objectName: "checkFill"
                anchors.fill: parent
                radius: width / 2
                color: PanelPalette.primaryText
                scale: 0.01 + 0.99 * checked.value
                opacity: checked.value
            }
            Symbol {
                objectName: "checkMark"
                anchors.centerIn: parent
                name: "checkmark"
                size: 9
                color: PanelPalette.black
                opacity: checked.value
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 18 - parent.spacing
            spacing: 2
            Text {
                id: titleText
                objectName: "reminderTitle"
                width: parent.width
                text: root.title
                font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
                color: PanelPalette.blend(PanelPalette.primaryText, PanelPalette.secondaryText, checked.value)
                elide: Text.ElideRight
                maximumLineCount: 1
                // The strike through a checked title.
                Rectangle {
                    objectName: "titleStrike"
                    visible: root.isChecked
                    y: Math.round(titleText.height / 2)
                    width: Math.min(titleText.contentWidth, titleText.width)
                    height: 1
                    color: PanelPalette.secondaryText
                    opacity: checked.value
                }
            }
            Row {
                spacing: 5
                width: parent.width
                Rectangle {
                    objectName: "listDot"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: root.hasListColor ? root.listColor : PanelPalette.tertiaryText
                }
                Text {
                    objectName: "listName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.listName
                    font: Fonts.system(10.5)
                    color: PanelPalette.tertiaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "dueSeparator"
                    visible: root.hasDue
                    anchors.verticalCenter: parent.verticalCenter
                    text: "·"
                    font: Fonts.system(10.5)
                    color: PanelPalette.tertiaryText
                }
                Text {
                    objectName: "dueText"
                    visible: root.hasDue
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.dueText
                    font: Fonts.monospacedDigits(10.5)
                    color: PanelPalette.tertiaryText
                    maximumLineCount: 1
                }
            }
        }
    }
}
